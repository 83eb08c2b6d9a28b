// Euler-angle conversions of Quat.
#include "engine/math/vector.h"

namespace Engine {

namespace {
// Converts between Euler angles in degrees and quaternions: one way multiplies three single-axis
// rotations, the other reads the angles back from the terms of that product.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

Quat Axis(float degrees, Vec3 axis) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    // The axis must have unit length for a unit result; 90 degrees about z gives about (0, 0,
    // 0.707, 0.707).
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}
}  // namespace

Quat Quat::FromEulerDegrees(Vec3 e) { return Axis(e.y, {0, 1, 0}) * Axis(e.x, {1, 0, 0}) * Axis(e.z, {0, 0, 1}); }

Vec3 Quat::EulerDegrees() const {
    // Inverse of FromEulerDegrees (y * x * z order).
    const float sinX = 2.0f * (w * x - y * z);
    Vec3 e;
    // Near 90 degrees of x, the y and z turns share one axis, so z is set to 0 and y takes the
    // combined turn.
    if (std::fabs(sinX) >= 0.99999f) {
        e.x = std::copysign(90.0f, sinX);
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        e.z = 0;
    } else {
        e.x = std::asin(sinX) * kRadToDeg;
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    // Negative angles move up by a full turn, so -30 comes back as 330.
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace Engine
