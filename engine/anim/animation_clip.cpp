// Clip length, time wrapping, key sampling and event windows.
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

VELORA_REGISTER_CLASS(AnimationClip)

namespace {

// The sort is stable, so keys with equal times keep their given order; sampling exactly at that
// time then takes the last of them in Step.
template <class K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a._time < b._time; });
}

// Reads the last element, so the keys must already be sorted.
template <class K>
float LastTime(const std::vector<K>& keys) {
    return keys.empty() ? 0.0f : keys.back()._time;
}

// The value between the keys around `time`, blended by `lerp`.
template <class K, class Lerp>
auto Interpolate(const std::vector<K>& keys, float time, Lerp lerp) -> decltype(K{}._value) {
    if (keys.empty()) return {};
    // Times outside the keys hold the first or last value. Past these two tests the time lies
    // strictly between the ends, so the search below finds a key that has a predecessor.
    if (time <= keys.front()._time) return keys.front()._value;
    if (time >= keys.back()._time) return keys.back()._value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k._time; });
    auto previous = next - 1;
    const float span = next->_time - previous->_time;
    if (span <= 0.0f) return next->_value;
    // With keys 10 at 1.0 s and 20 at 2.0 s, time 1.25 gives the fraction 0.25 and the value 12.5.
    return lerp(previous->_value, next->_value, (time - previous->_time) / span);
}

// The value of the latest key at or before `time` (the first key before it).
template <class K>
const K* Step(const std::vector<K>& keys, float time) {
    if (keys.empty()) return nullptr;
    // Finds the first key later than the time, so the one before it applies. With keys at 0 and
    // 0.5, time 0.5 already yields the second.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k._time; });
    return next == keys.begin() ? &keys.front() : &*(next - 1);
}

float Lerp(float a, float b, float u) { return a + (b - a) * u; }

}  // namespace

// Sorts every key list and works out the length on first use; later calls return at once. Sampling
// and the event search rely on this order.
void AnimationClip::EnsurePrepared() const {
    if (_prepared) return;
    // Only the order of keys changes, which carries no meaning; the clip is never a const object.
    auto& self = const_cast<AnimationClip&>(*this);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    float last = 0.0f;
    for (SpriteTrack& t : self._sprites) {
        SortKeys(t._keys);
        last = std::max(last, LastTime(t._keys));
        // Each frame lasts a full step, so 12 frames at 24 per second extend the clip to 0.5 s.
        // Without a positive rate a frame list adds nothing.
        if (!t._frames.empty() && _frameRate > 0.0f)
            last = std::max(last, static_cast<float>(t._frames.size()) / _frameRate);
    }
    for (TransformTrack& t : self._transforms) {
        SortKeys(t._position);
        SortKeys(t._rotation);
        SortKeys(t._scale);
        last = std::max({last, LastTime(t._position), LastTime(t._rotation), LastTime(t._scale)});
    }
    for (ColorTrack& t : self._colors) {
        SortKeys(t._keys);
        last = std::max(last, LastTime(t._keys));
    }
    for (ActivationTrack& t : self._activations) {
        SortKeys(t._keys);
        last = std::max(last, LastTime(t._keys));
    }
    for (FloatFieldTrack& t : self._floats) {
        SortKeys(t._keys);
        last = std::max(last, LastTime(t._keys));
    }
    SortKeys(self._events);
    // Events count as well, so one placed after the last key still lies within a computed length.
    last = std::max(last, LastTime(_events));
    // A positive set length wins even if keys lie beyond it.
    _computedLength = _length > 0.0f ? _length : std::max(last, 0.0f);
    _prepared = true;
}

float AnimationClip::Length() const {
    EnsurePrepared();
    return _computedLength;
}

// The frame rate has priority; without one the frames are spread over the set length, 8 frames in
// 2 s giving 0.25 s each. 0 means no step is known, and SampleSprite then stays on the first
// frame.
float AnimationClip::FrameStep(std::size_t frameCount) const {
    if (_frameRate > 0.0f) return 1.0f / _frameRate;
    if (frameCount > 0 && _length > 0.0f) return _length / static_cast<float>(frameCount);
    return 0.0f;
}

float AnimationClip::ClipTime(double stateTime, bool loop) const {
    const double length = Length();
    if (length <= 0.0 || stateTime <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(stateTime, length));
    // With length 1, state time 2.5 wraps to 0.5 and exactly 2.0 to 0, whereas a clip that does
    // not loop holds at 1. The wrap is done in double, so long-running states keep their
    // precision.
    return static_cast<float>(std::fmod(stateTime, length));
}

// Reports the events between two state times, the end included and the start only on request, so
// adjoining windows do not fire an event on their border twice. A false from the callback stops
// the search.
void AnimationClip::ForEachEvent(double from, double to, bool includeFrom, bool loop,
                                 const std::function<bool(const AnimationEvent&)>& fire) const {
    EnsurePrepared();
    if (_events.empty() || to < from) return;
    const double length = _computedLength;
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // A clip of zero length cannot be divided into passes, so it takes this branch even when
    // looping.
    if (!loop || length <= 0.0) {
        for (const AnimationEvent& e : _events) {
            if (e._time <= length && inWindow(e._time) && !fire(e)) return;
        }
        return;
    }
    // With length 1 and a window from 0.9 to 2.1, passes 0 to 2 are searched; an event at 0.5
    // fires once, at 1.5.
    const auto firstPass = static_cast<std::int64_t>(std::floor(std::max(from, 0.0) / length));
    // The cap bounds the work when a step spans very many passes; the earliest are kept and the
    // rest go unreported.
    const auto lastPass =
        std::min(static_cast<std::int64_t>(std::floor(to / length)), firstPass + kMaxPassesPerStep - 1);
    for (std::int64_t pass = firstPass; pass <= lastPass; ++pass) {
        const double start = static_cast<double>(pass) * length;
        for (const AnimationEvent& e : _events) {
            // Events are sorted, so the others in this pass lie beyond the length too. One exactly
            // at the length still fires, ahead of the next pass's event at 0.
            if (e._time > length) break;
            if (inWindow(start + e._time) && !fire(e)) return;
        }
    }
}

float AnimationClip::Sample(const std::vector<FloatKey>& keys, float time) { return Interpolate(keys, time, Lerp); }

Vec2 AnimationClip::Sample(const std::vector<Vec2Key>& keys, float time) {
    return Interpolate(keys, time, [](Vec2 a, Vec2 b, float u) { return Vec2{Lerp(a.x, b.x, u), Lerp(a.y, b.y, u)}; });
}

Color AnimationClip::Sample(const std::vector<ColorKey>& keys, float time) {
    return Interpolate(keys, time, [](Color a, Color b, float u) {
        return Color{Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u), Lerp(a.a, b.a, u)};
    });
}

bool AnimationClip::Sample(const std::vector<BoolKey>& keys, float time) {
    const BoolKey* key = Step(keys, time);
    return key != nullptr ? key->_value : false;
}

Sprite* AnimationClip::SampleSprite(const SpriteTrack& track, float time) const {
    // A frame list takes precedence over sprite keys.
    if (!track._frames.empty()) {
        const float step = FrameStep(track._frames.size());
        std::size_t index = 0;
        // The small addition keeps a quotient such as 2.99998, just short by rounding, from
        // showing the previous frame. At the clip's end the index equals the frame count, and the
        // limit below holds the last frame.
        if (step > 0.0f && time > 0.0f) index = static_cast<std::size_t>(std::floor(time / step + 1e-4f));
        return track._frames[std::min(index, track._frames.size() - 1)].Get();
    }
    const SpriteKey* key = Step(track._keys, time);
    return key != nullptr ? key->_value.Get() : nullptr;
}

}  // namespace Engine
