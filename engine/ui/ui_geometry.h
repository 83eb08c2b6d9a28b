// Small value types of the UI: text anchors (alignment in a rectangle), paddings, axes and rectangle helpers.
#pragma once

#include <cstdint>

#include "engine/asset/field.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace Engine {

// Where content sits inside a rectangle. Authored by value (0 … 8), row by row from the top.
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 = left, 0.5 = centre, 1 = right.
[[nodiscard]] inline float HorizontalAlignment(TextAnchor anchor) {
    const int column = static_cast<int>(anchor) % 3;
    return static_cast<float>(column) * 0.5f;
}
// 0 = top, 0.5 = middle, 1 = bottom (measured downwards from the top edge).
[[nodiscard]] inline float VerticalAlignmentFromTop(TextAnchor anchor) {
    const int row = static_cast<int>(anchor) / 3;
    return static_cast<float>(row) * 0.5f;
}

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float _left = 0;
    float _right = 0;
    float _top = 0;
    float _bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;

    static constexpr std::string_view kRecordName = "RectOffset";
    static void DeclareFields(Fields<RectOffset>& f) {
        f.Add("_left", &RectOffset::_left)
            .Add("_right", &RectOffset::_right)
            .Add("_top", &RectOffset::_top)
            .Add("_bottom", &RectOffset::_bottom);
    }

    [[nodiscard]] float Horizontal() const { return _left + _right; }
    [[nodiscard]] float Vertical() const { return _top + _bottom; }
    [[nodiscard]] float Along(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
};

// Small arithmetic shared by the UI files (kept in their own namespace so no other module's helpers clash).
namespace UiMath {

// Component `axis` (0 = x, 1 = y) of a vector, to read and to write.
[[nodiscard]] inline float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
[[nodiscard]] inline float& AxisRef(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
[[nodiscard]] inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

// A colour multiplied channel by channel.
[[nodiscard]] inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
[[nodiscard]] inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace UiMath

}  // namespace Engine
