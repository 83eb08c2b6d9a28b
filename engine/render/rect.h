// Rect and Vector4: the rectangle and four-component vector values of cameras, sprites and materials.
#pragma once

#include <algorithm>
#include <string>

#include "engine/asset/field_codec.h"
#include "engine/math/vector.h"

namespace Engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and the size. In screen and
// viewport coordinates that corner is the bottom-left one (y up).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;

    [[nodiscard]] float XMax() const { return x + width; }
    [[nodiscard]] float YMax() const { return y + height; }
    [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    [[nodiscard]] bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    // The part of this rectangle inside `o` (empty size when they do not overlap).
    [[nodiscard]] Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x);
        const float y0 = std::max(y, o.y);
        const float x1 = std::min(XMax(), o.XMax());
        const float y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// A vector shader parameter (x, y, z, w).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Rect as [x, y, width, height]; Vector4 as [x, y], [x, y, z] or [x, y, z, w] (missing ones are 0).
template <>
struct FieldCodec<Rect> {
    static std::string TypeName() { return "rect"; }
    static void Load(const nlohmann::json& in, Rect& out, LoadContext& ctx);
    static void Copy(const Rect& from, Rect& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Rect& v) { return {v.x, v.y, v.width, v.height}; }
};
template <>
struct FieldCodec<Vector4> {
    static std::string TypeName() { return "vec4"; }
    static void Load(const nlohmann::json& in, Vector4& out, LoadContext& ctx);
    static void Copy(const Vector4& from, Vector4& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace Engine
