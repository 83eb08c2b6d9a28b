// Vector2Utils: small 2D helpers of the road graph.
#include "framework/navigation/vector2_utils.h"

#include <cmath>

namespace Tessel {

// Computes edge parameters and rotations in plain float arithmetic, without checking the input.
float Vector2Utils::InverseLerp(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 value) {
    const Engine::Vec2 ab = b - a;
    // With a = (0, 0), b = (4, 0) and value = (6, 3) this is 24 / 16 = 1.5, past b.
    return Dot(ab, value - a) / SqrMagnitude(ab);
}

Engine::Vec2 Vector2Utils::Rotate(Engine::Vec2 v, float degrees) {
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    const float radians = degrees * kDegreesToRadians;
    const float sin = std::sin(radians);
    const float cos = std::cos(radians);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

}  // namespace Tessel
