// Vector2Utils: small 2D helpers of the road graph (edge parameters, rotation by degrees).
#pragma once

#include "engine/math/vector.h"

namespace Tessel {

class Vector2Utils {
public:
    Vector2Utils() = delete;

    // The parameter of `value` along a→b: dot(b − a, value − a) / |b − a|², not clamped (0 at a, 1 at b).
    // a == b gives a value that is not a number; callers keep degenerate edges out.
    [[nodiscard]] static float InverseLerp(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 value);
    // `v` rotated counter-clockwise by `degrees`.
    [[nodiscard]] static Engine::Vec2 Rotate(Engine::Vec2 v, float degrees);
    [[nodiscard]] static float Dot(Engine::Vec2 a, Engine::Vec2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float SqrMagnitude(Engine::Vec2 v) { return v.x * v.x + v.y * v.y; }
};

}  // namespace Tessel
