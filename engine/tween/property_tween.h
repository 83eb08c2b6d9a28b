// PropertyTween: a tween of one float, Vec3 or Color value read and written through a getter and a setter.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace Engine::detail {

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The start value is read when the tween starts (after its delay), so tweens placed one after another
// in a sequence continue from where the previous one left the value. A relative tween's end is its
// start plus `end`. The getter and setter are called only while the bound target (if any) lives.
template <class V>
class PropertyTween final : public TweenCore {
public:
    PropertyTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration, bool relative)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _duration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f),
          _relative(relative) {}

    Ease ease = Ease::Linear;

    [[nodiscard]] double CycleDuration() const override { return _duration; }

protected:
    void Begin() override {
        if (!OwnTargetAlive()) {
            Root().EndKilled();
            return;
        }
        _start = _getter ? _getter() : V{};
        _to = _end;
        if constexpr (!std::is_same_v<V, Color>) {
            if (_relative) _to = _start + _end;
        }
    }

    void AdvanceTo(double c) override {
        if (!OwnTargetAlive()) {
            Root().EndKilled();
            return;
        }
        if (!_setter) return;
        // Within a cycle (0, duration]; an exact cycle boundary shows the end of the cycle before it.
        double local = _duration;
        if (_duration > 0.0f && c < EffectiveLoops() * _duration) {
            const double cycles = c <= 0.0 ? 0.0 : std::ceil(c / _duration) - 1.0;
            local = c - cycles * _duration;
        }
        const double progress = _duration > 0.0f ? local / _duration : 1.0;
        if (progress >= 1.0) {
            _setter(_to);
        } else if (progress <= 0.0) {
            _setter(_start);
        } else {
            _setter(Lerp(_start, _to, EvaluateEase(ease, static_cast<float>(progress))));
        }
    }

private:
    std::function<V()> _getter;
    std::function<void(V)> _setter;
    V _end;
    V _start{};
    V _to{};
    float _duration;
    bool _relative;
};

}  // namespace Engine::detail
