// Small value types for placement and colour: Vec2, Vec3, Quat, Color.
#pragma once

#include <cmath>

namespace Engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    [[nodiscard]] static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// A rotation as a unit quaternion (x, y, z, w).
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    friend bool operator==(const Quat&, const Quat&) = default;

    static Quat Identity() { return {}; }
    // Rotation by `degrees` about the z axis (the only axis 2D placement uses).
    static Quat FromZDegrees(float degrees) {
        const float half = degrees * 3.14159265358979f / 360.0f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    // Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quat FromEulerDegrees(Vec3 e);
    [[nodiscard]] Vec3 EulerDegrees() const;

    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    [[nodiscard]] Vec3 Rotate(Vec3 v) const {
        // v' = v + 2w(q×v) + 2q×(q×v)
        const Vec3 q{x, y, z};
        const Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    [[nodiscard]] Quat Inverse() const { return {-x, -y, -z, w}; }

private:
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
