// AnimationClip: an authored animation — keyed tracks on objects below the animator, and events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/asset/asset.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"

namespace Engine {

// Keys: a value at a time in seconds from the clip's start. Floats, vectors and colours are interpolated
// linearly between keys; sprites and active flags hold the value of the latest key at or before the time.
// Before the first key a track holds the first key's value, after the last key the last one's.
struct FloatKey {
    float _time = 0.0f;
    float _value = 0.0f;
    static void DeclareFields(Fields<FloatKey>& f) {
        f.Add("_time", &FloatKey::_time).Add("_value", &FloatKey::_value);
    }
};
struct Vec2Key {
    float _time = 0.0f;
    Vec2 _value{};
    static void DeclareFields(Fields<Vec2Key>& f) { f.Add("_time", &Vec2Key::_time).Add("_value", &Vec2Key::_value); }
};
struct ColorKey {
    float _time = 0.0f;
    Color _value{};
    static void DeclareFields(Fields<ColorKey>& f) {
        f.Add("_time", &ColorKey::_time).Add("_value", &ColorKey::_value);
    }
};
struct BoolKey {
    float _time = 0.0f;
    bool _value = true;
    static void DeclareFields(Fields<BoolKey>& f) { f.Add("_time", &BoolKey::_time).Add("_value", &BoolKey::_value); }
};
struct SpriteKey {
    float _time = 0.0f;
    Ref<Sprite> _value;
    static void DeclareFields(Fields<SpriteKey>& f) {
        f.Add("_time", &SpriteKey::_time).Add("_value", &SpriteKey::_value);
    }
};

// Every track names its target by `_path`, relative to the animator's object: "" is that object itself,
// "Body/Arm" its child "Body"'s child "Arm" (inactive objects included).

// The sprite of the target's SpriteRenderer. `_frames`, when given, replaces `_keys`: one sprite per frame
// of the clip's `_frameRate` (or, without a frame rate, spread evenly over `_length`).
struct SpriteTrack {
    std::string _path;
    std::vector<SpriteKey> _keys;
    std::vector<Ref<Sprite>> _frames;
    static void DeclareFields(Fields<SpriteTrack>& f) {
        f.Add("_path", &SpriteTrack::_path).Add("_keys", &SpriteTrack::_keys).Add("_frames", &SpriteTrack::_frames);
    }
};

// The target's local placement: position (x, y; z is left alone), rotation about z in degrees, scale
// (x, y; z is left alone). Only the parts that have keys are written.
struct TransformTrack {
    std::string _path;
    std::vector<Vec2Key> _position;
    std::vector<FloatKey> _rotation;
    std::vector<Vec2Key> _scale;
    static void DeclareFields(Fields<TransformTrack>& f) {
        f.Add("_path", &TransformTrack::_path)
            .Add("_position", &TransformTrack::_position)
            .Add("_rotation", &TransformTrack::_rotation)
            .Add("_scale", &TransformTrack::_scale);
    }
};

// The colour (with alpha) of the target's SpriteRenderer.
struct ColorTrack {
    std::string _path;
    std::vector<ColorKey> _keys;
    static void DeclareFields(Fields<ColorTrack>& f) {
        f.Add("_path", &ColorTrack::_path).Add("_keys", &ColorTrack::_keys);
    }
};

// The target object's own active flag.
struct ActivationTrack {
    std::string _path;
    std::vector<BoolKey> _keys;
    static void DeclareFields(Fields<ActivationTrack>& f) {
        f.Add("_path", &ActivationTrack::_path).Add("_keys", &ActivationTrack::_keys);
    }
};

// A declared float field `_field` of the target's first component of the registered class `_component`
// (or of a class derived from it), written through the class registry's field declarations.
struct FloatFieldTrack {
    std::string _path;
    std::string _component;
    std::string _field;
    std::vector<FloatKey> _keys;
    static void DeclareFields(Fields<FloatFieldTrack>& f) {
        f.Add("_path", &FloatFieldTrack::_path)
            .Add("_component", &FloatFieldTrack::_component)
            .Add("_field", &FloatFieldTrack::_field)
            .Add("_keys", &FloatFieldTrack::_keys);
    }
};

class AnimationClip : public Asset {
    VELORA_CLASS(AnimationClip, Asset)

public:
    // Seconds; when 0 the clip lasts until its last key, frame or event.
    float _length = 0.0f;
    bool _loop = false;
    // Frames per second of sprite `_frames` tracks; 0 for none.
    float _frameRate = 0.0f;
    std::vector<SpriteTrack> _sprites;
    std::vector<TransformTrack> _transforms;
    std::vector<ColorTrack> _colors;
    std::vector<ActivationTrack> _activations;
    std::vector<FloatFieldTrack> _floats;
    std::vector<AnimationEvent> _events;

    static void DeclareFields(Fields<AnimationClip>& f) {
        f.Add("_length", &AnimationClip::_length)
            .Add("_loop", &AnimationClip::_loop)
            .Add("_frameRate", &AnimationClip::_frameRate)
            .Add("_sprites", &AnimationClip::_sprites)
            .Add("_transforms", &AnimationClip::_transforms)
            .Add("_colors", &AnimationClip::_colors)
            .Add("_activations", &AnimationClip::_activations)
            .Add("_floats", &AnimationClip::_floats)
            .Add("_events", &AnimationClip::_events);
    }

    // Clips are data: code that edits the fields after the clip was first used calls MarkChanged (and
    // Rebind on the animators that play it). On first use keys and events are put in time order.
    void MarkChanged() { _prepared = false; }

    // Length in seconds (see `_length`).
    [[nodiscard]] float Length() const;
    [[nodiscard]] bool IsLooping() const { return _loop; }
    // Seconds between two `_frames` entries of a sprite track with `frameCount` frames; 0 when they cannot be
    // placed (no frame rate and no length).
    [[nodiscard]] float FrameStep(std::size_t frameCount) const;

    // The time inside the clip at `stateTime` seconds since the clip started, for a state that loops or not:
    // looping wraps at the length, otherwise the time stops at the length.
    [[nodiscard]] float ClipTime(double stateTime, bool loop) const;

    // The events due while the state time moves from `from` to `to` seconds (from < to, both measured since
    // the state started, never wrapped): those in (from, to], or [from, to] with `includeFrom`; once per pass
    // of a looping clip, in time order, even when one call spans several passes (at most kMaxPassesPerStep).
    // `fire` returns false to stop.
    void ForEachEvent(double from, double to, bool includeFrom, bool loop,
                      const std::function<bool(const AnimationEvent&)>& fire) const;

    static constexpr int kMaxPassesPerStep = 64;

    // Puts keys and events in time order (stable) and works out the length, once until MarkChanged.
    void EnsurePrepared() const;

    // Values of a track (keys in time order) at a clip time.
    [[nodiscard]] static float Sample(const std::vector<FloatKey>& keys, float time);
    [[nodiscard]] static Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
    [[nodiscard]] static Color Sample(const std::vector<ColorKey>& keys, float time);
    [[nodiscard]] static bool Sample(const std::vector<BoolKey>& keys, float time);
    [[nodiscard]] Sprite* SampleSprite(const SpriteTrack& track, float time) const;

private:
    mutable bool _prepared = false;
    mutable float _computedLength = 0.0f;
};

}  // namespace Engine
