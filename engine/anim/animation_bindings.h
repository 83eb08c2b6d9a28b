// AnimationBindings: where one animator's clips write (resolved once per clip) and the values found there first.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

class ClassInfo;
class FieldInfo;

// Track targets are found by path below the animator's object the first time a clip is applied, and kept
// until Forget or RestoreDefaults (a target that is missing then is reported once and skipped; one destroyed
// later is skipped). The first write to each animated value records the value it had, so that
// RestoreDefaults can put the default pose back.
class AnimationBindings {
public:
    AnimationBindings() = default;
    AnimationBindings(const AnimationBindings&) = delete;
    AnimationBindings& operator=(const AnimationBindings&) = delete;

    // Writes every track of `clip` at clip time `time` onto the objects below `root`.
    void Apply(GameObject& root, const Ref<AnimationClip>& clip, float time);
    // Writes back the recorded values (for targets that still exist), then forgets them and every target.
    void RestoreDefaults();
    // Forgets the resolved targets, keeping the recorded values.
    void Forget() {
        _clips.clear();
        _lastClip = nullptr;
        _lastTargets = nullptr;
    }

private:
    enum class Property : std::uint8_t { Position, Rotation, Scale, Sprite, Color, Active, Float };

    struct FloatTarget {
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        const ClassInfo* declaring = nullptr;
        // The field in `component`, found once when the target is resolved (a component never moves).
        float* address = nullptr;
        // The field's address while the component exists, else null.
        [[nodiscard]] float* Address() const { return component.Get() != nullptr ? address : nullptr; }
        // Finds the field through the declaring class (a cast of the component).
        [[nodiscard]] float* Locate() const;
    };
    // Per track, its target; `recorded` bits say which properties of it are already in the default pose.
    template <class T>
    struct Target {
        T target;
        std::uint8_t recorded = 0;
    };
    struct ClipTargets {
        Ref<AnimationClip> clip;
        std::vector<Target<Ref<SpriteRenderer>>> sprites;
        std::vector<Target<Ref<GameObject>>> transforms;
        std::vector<Target<Ref<SpriteRenderer>>> colors;
        std::vector<Target<Ref<GameObject>>> activations;
        std::vector<Target<FloatTarget>> floats;
    };
    struct Original {
        Property property = Property::Position;
        Ref<Object> target;
        FloatTarget floatTarget;
        Vec3 vector{};
        Quat rotation{};
        Color color{};
        Ref<Sprite> sprite;
        bool active = false;
        float value = 0.0f;
    };

    ClipTargets& Resolve(GameObject& root, const Ref<AnimationClip>& clip);
    void Record(Property property, Object& target, std::uint8_t& recorded, const FloatTarget* floatTarget = nullptr);

    std::unordered_map<const void*, ClipTargets> _clips;
    // The clip resolved last and its entry (map entries stay where they are until the map is cleared): most
    // animators apply the same clip frame after frame.
    const void* _lastClip = nullptr;
    ClipTargets* _lastTargets = nullptr;
    std::vector<Original> _originals;
    // (target identity, property, field) -> index in _originals.
    std::map<std::tuple<const void*, Property, const FieldInfo*>, std::size_t> _recorded;
};

}  // namespace Engine
