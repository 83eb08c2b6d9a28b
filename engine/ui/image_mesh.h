// ImageMesh: the quads of an image — simple, nine-sliced, tiled and filled (horizontal, vertical, radial) — in local
// space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/asset/field.h"
#include "engine/render/rect.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

// The fixed edges of a nine-sliced sprite, in the sprite's pixels.
struct SpriteBorder {
    float _left = 0;
    float _bottom = 0;
    float _right = 0;
    float _top = 0;
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;

    static constexpr std::string_view kRecordName = "SpriteBorder";
    static void DeclareFields(Fields<SpriteBorder>& f) {
        f.Add("_left", &SpriteBorder::_left)
            .Add("_bottom", &SpriteBorder::_bottom)
            .Add("_right", &SpriteBorder::_right)
            .Add("_top", &SpriteBorder::_top);
    }
    [[nodiscard]] bool IsZero() const { return _left == 0 && _bottom == 0 && _right == 0 && _top == 0; }
};

// Every function appends quads whose uv is normalized over the sprite (0,0 bottom-left, 1,1 top-right) and
// leaves `source`/`sprite` for the caller to fill.
class ImageMesh {
public:
    enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top; radial-90 (around a
    // corner) 0 = bottom-left, 1 = top-left, 2 = top-right, 3 = bottom-right; radial-180 (around the middle
    // of an edge) 0 = bottom, 1 = left, 2 = top, 3 = right; radial-360 (around the centre, starting from
    // that side) 0 = bottom, 1 = right, 2 = top, 3 = left.
    // Most quads one tiled image may make; smaller tiles are drawn larger so that the count stays below it.
    static constexpr std::size_t kMaxTiles = 4096;

    ImageMesh() = delete;

    // One quad over `rect` showing the whole sprite.
    static void Simple(const Rect& rect, Color color, std::vector<UiQuad>& out);
    // Nine quads: corners keep their size (`border` in local units, scaled down together when the rectangle
    // is too small for them), edges stretch along one axis, the centre both ways (left out without
    // `fillCenter`). `uvBorder` is the same border as fractions of the sprite. Empty cells are left out.
    static void Sliced(const Rect& rect, const SpriteBorder& border, const SpriteBorder& uvBorder, bool fillCenter,
                       Color color, std::vector<UiQuad>& out);
    // The sprite repeated at `tileSize` (local units; the sprite's native size) from the rectangle's
    // bottom-left corner, the last row and column cut. With a border, the corners keep their size, the edges
    // repeat along their length and the centre (left out without `fillCenter`) both ways, each at the size
    // its part of the sprite has. A size of 0 along an axis stretches along it.
    static void Tiled(const Rect& rect, Vec2 tileSize, const SpriteBorder& border, const SpriteBorder& uvBorder,
                      bool fillCenter, Color color, std::vector<UiQuad>& out);
    // The part of the image shown for `amount` (0 … 1): a strip growing from the origin edge, or a sector
    // sweeping from the origin direction around a corner (90°), the middle of an edge (180°) or the centre
    // (360°), clockwise or not. Radial angles are measured in the rectangle's normalized square, so 1/8 of a
    // 360° fill always ends at a corner. Pieces of radial fills are fans (see UiQuad).
    static void Filled(const Rect& rect, FillMethod method, float amount, std::int32_t origin, bool clockwise,
                       Color color, std::vector<UiQuad>& out);
    // The largest rectangle of aspect `aspect` (width ÷ height) inside `rect`, placed by `pivot`.
    [[nodiscard]] static Rect PreserveAspect(const Rect& rect, Vec2 pivot, float aspect);
};

VELORA_ENUM_MEMBERS(ImageMesh::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace Engine
