// ImageMesh: quad generation for the image types.
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/ui_geometry.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

UiQuad RectQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color) {
    UiQuad q;
    q.position = {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}};
    q.uv = {Vec2{u0, v0}, Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}};
    q.color = color;
    return q;
}

// A point on the boundary of the square [-1, 1]² in direction `angle` (radians).
Vec2 SquareBoundary(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// Repeats the sprite part [u0, u1] × [v0, v1], which shows at `tileW` × `tileH`, over [x0, x1] × [y0, y1]
// from its bottom-left corner; the last row and column are cut. A tile size of 0 stretches along that axis.
void TileRegion(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, float tileW,
                float tileH, Color color, std::vector<UiQuad>& out) {
    if (x1 <= x0 || y1 <= y0) return;
    const float w = x1 - x0;
    const float h = y1 - y0;
    if (!(tileW > 0) || !std::isfinite(tileW)) tileW = w;
    if (!(tileH > 0) || !std::isfinite(tileH)) tileH = h;
    // Too many tiles: draw them larger (keeping their shape) until they fit the budget.
    const double count = std::ceil(w / tileW) * std::ceil(h / tileH);
    if (count > static_cast<double>(ImageMesh::kMaxTiles)) {
        const auto k = static_cast<float>(std::sqrt(count / static_cast<double>(ImageMesh::kMaxTiles)));
        tileW = std::min(w, tileW * k * 1.01f);
        tileH = std::min(h, tileH * k * 1.01f);
    }
    for (float y = y0; y < y1 - 1e-4f * tileH;) {
        const float yEnd = std::min(y1, y + tileH);
        const float vEnd = v0 + (v1 - v0) * (yEnd - y) / tileH;
        for (float x = x0; x < x1 - 1e-4f * tileW;) {
            const float xEnd = std::min(x1, x + tileW);
            const float uEnd = u0 + (u1 - u0) * (xEnd - x) / tileW;
            out.push_back(RectQuad(x, y, xEnd, yEnd, u0, v0, uEnd, vEnd, color));
            x = xEnd;
        }
        y = yEnd;
    }
}

// The point where the ray from `c` in direction `angle` leaves the unit square (c lies inside or on it).
Vec2 ExitOfUnitSquare(Vec2 c, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // Components this small come from rounding (a ray along an edge): they would stop the ray at once.
    constexpr float kParallel = 1e-5f;
    float t = std::numeric_limits<float>::max();
    if (dx > kParallel) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -kParallel) t = std::min(t, -c.x / dx);
    if (dy > kParallel) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -kParallel) t = std::min(t, -c.y / dy);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// A sector of the unit square seen from `c` on its edge (radial-90 and radial-180 fills): from angle `from`
// to angle `to` (either way round), cut at the directions of the square's corners so that each piece is a
// triangle (a fan whose last two corners coincide).
void RadialFromEdge(const Rect& rect, Vec2 c, float from, float to, Color color, std::vector<UiQuad>& out) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    std::vector<float> cuts{from};
    constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<float> inner;
    for (const Vec2 corner : kCorners) {
        const Vec2 d{corner.x - c.x, corner.y - c.y};
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x);
        // Into the sweep's range, which may start below −π or end above π.
        while (a < lo - 1e-5f) a += 2.0f * kPi;
        while (a > hi + 1e-5f) a -= 2.0f * kPi;
        if (a > lo + 1e-5f && a < hi - 1e-5f) inner.push_back(a);
    }
    std::sort(inner.begin(), inner.end());
    if (to < from) std::reverse(inner.begin(), inner.end());
    cuts.insert(cuts.end(), inner.begin(), inner.end());
    cuts.push_back(to);
    const auto toLocal = [&](Vec2 n) { return Vec2{rect.x + n.x * rect.width, rect.y + n.y * rect.height}; };
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Vec2 pa = ExitOfUnitSquare(c, cuts[i]);
        const Vec2 pb = ExitOfUnitSquare(c, cuts[i + 1]);
        UiQuad q;
        q.color = color;
        q.position = {toLocal(c), toLocal(pa), toLocal(pb), toLocal(pb)};
        q.uv = {c, pa, pb, pb};
        out.push_back(q);
    }
}

// The 3 × 3 cells of a bordered sprite on `rect`: cell edges in local units (xs, ys) and in the sprite's
// 0…1 texture square (us, vs). Borders wider or taller than the rectangle shrink in proportion.
struct SliceGrid {
    float xs[4];
    float ys[4];
    float us[4];
    float vs[4];

    static SliceGrid Of(const Rect& rect, const SpriteBorder& border, const SpriteBorder& uvBorder) {
        SpriteBorder b = border;
        const float combinedX = b._left + b._right;
        if (combinedX > rect.width && combinedX > 0) {
            const float k = rect.width / combinedX;
            b._left *= k;
            b._right *= k;
        }
        const float combinedY = b._bottom + b._top;
        if (combinedY > rect.height && combinedY > 0) {
            const float k = rect.height / combinedY;
            b._bottom *= k;
            b._top *= k;
        }
        return {{rect.x, rect.x + b._left, rect.XMax() - b._right, rect.XMax()},
                {rect.y, rect.y + b._bottom, rect.YMax() - b._top, rect.YMax()},
                {0, uvBorder._left, 1 - uvBorder._right, 1},
                {0, uvBorder._bottom, 1 - uvBorder._top, 1}};
    }
};

}  // namespace

void ImageMesh::Tiled(const Rect& rect, Vec2 tileSize, const SpriteBorder& border, const SpriteBorder& uvBorder,
                      bool fillCenter, Color color, std::vector<UiQuad>& out) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (border.IsZero()) {
        TileRegion(rect.x, rect.y, rect.XMax(), rect.YMax(), 0, 0, 1, 1, tileSize.x, tileSize.y, color, out);
        return;
    }
    const SliceGrid grid = SliceGrid::Of(rect, border, uvBorder);
    const auto& [xs, ys, us, vs] = grid;
    // The middle column and row of the sprite repeat at the size they have in it; the border cells stretch
    // to their (possibly shrunk) size.
    const float middleW = tileSize.x * (us[2] - us[1]);
    const float middleH = tileSize.y * (vs[2] - vs[1]);
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 3; ++iy) {
            if (!fillCenter && ix == 1 && iy == 1) continue;
            TileRegion(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1],
                       ix == 1 ? middleW : 0.0f, iy == 1 ? middleH : 0.0f, color, out);
        }
    }
}

void ImageMesh::Simple(const Rect& rect, Color color, std::vector<UiQuad>& out) {
    out.push_back(RectQuad(rect.x, rect.y, rect.XMax(), rect.YMax(), 0, 0, 1, 1, color));
}

void ImageMesh::Sliced(const Rect& rect, const SpriteBorder& border, const SpriteBorder& uvBorder, bool fillCenter,
                       Color color, std::vector<UiQuad>& out) {
    const SliceGrid grid = SliceGrid::Of(rect, border, uvBorder);
    const auto& [xs, ys, us, vs] = grid;
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 3; ++iy) {
            if (!fillCenter && ix == 1 && iy == 1) continue;
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            out.push_back(
                RectQuad(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1], color));
        }
    }
}

void ImageMesh::Filled(const Rect& rect, FillMethod method, float amount, std::int32_t origin, bool clockwise,
                       Color color, std::vector<UiQuad>& out) {
    amount = UiMath::Clamp01(amount);
    if (amount <= 0.0f) return;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        float x0 = rect.x, x1 = rect.XMax(), y0 = rect.y, y1 = rect.YMax();
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (method == FillMethod::Horizontal) {
            if (origin == 1) {
                x0 = UiMath::Lerp(x1, x0, amount);
                u0 = 1 - amount;
            } else {
                x1 = UiMath::Lerp(x0, x1, amount);
                u1 = amount;
            }
        } else {
            if (origin == 1) {
                y0 = UiMath::Lerp(y1, y0, amount);
                v0 = 1 - amount;
            } else {
                y1 = UiMath::Lerp(y0, y1, amount);
                v1 = amount;
            }
        }
        out.push_back(RectQuad(x0, y0, x1, y1, u0, v0, u1, v1, color));
        return;
    }
    if (method == FillMethod::Radial90 || method == FillMethod::Radial180) {
        // The pivot and the range of directions into the rectangle, per origin (angles in radians).
        struct Pivot {
            Vec2 point;
            float low;
        };
        const int o = std::clamp(origin, 0, 3);
        const bool quarter = method == FillMethod::Radial90;
        static constexpr Pivot kCornerPivots[4] = {
            {{0, 0}, 0.0f}, {{0, 1}, -kPi * 0.5f}, {{1, 1}, kPi}, {{1, 0}, kPi * 0.5f}};
        static constexpr Pivot kEdgePivots[4] = {
            {{0.5f, 0}, 0.0f}, {{0, 0.5f}, -kPi * 0.5f}, {{0.5f, 1}, kPi}, {{1, 0.5f}, kPi * 0.5f}};
        const Pivot pivot = quarter ? kCornerPivots[o] : kEdgePivots[o];
        const float range = quarter ? kPi * 0.5f : kPi;
        // Clockwise starts at the high end of the range and turns towards the low end.
        const float from = clockwise ? pivot.low + range : pivot.low;
        const float to = clockwise ? from - amount * range : from + amount * range;
        RadialFromEdge(rect, pivot.point, from, to, color, out);
        return;
    }

    // Radial: the sector from the origin direction, swept by amount × 360°, cut into one piece per
    // quadrant of the rectangle (in each, the boundary bends at most once: at the quadrant's corner).
    const Vec2 center = rect.Center();
    const float halfW = rect.width * 0.5f;
    const float halfH = rect.height * 0.5f;
    const float startAngles[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float direction = clockwise ? -1.0f : 1.0f;
    const auto toLocal = [&](Vec2 n) { return Vec2{center.x + n.x * halfW, center.y + n.y * halfH}; };
    const auto toUv = [](Vec2 n) { return Vec2{0.5f + n.x * 0.5f, 0.5f + n.y * 0.5f}; };
    // Walk the sweep in pieces that end at quadrant boundaries (angles k·90°).
    float travelled = 0.0f;
    while (travelled < sweep - 1e-6f) {
        const float a = start + direction * travelled;
        // The next multiple of 90° in the sweep direction.
        const float quarter = kPi * 0.5f;
        const float k = a / quarter;
        float next = direction > 0 ? (std::floor(k + 1e-5f) + 1.0f) * quarter : (std::ceil(k - 1e-5f) - 1.0f) * quarter;
        float piece = std::fabs(next - a);
        if (travelled + piece > sweep) piece = sweep - travelled;
        const float b = a + direction * piece;
        // The quadrant's corner lies at 45° into the quadrant.
        const float quadrantStart = direction > 0 ? next - quarter : next;
        const float cornerAngle = quadrantStart + quarter * 0.5f;
        const float lo = std::min(a, b);
        const float hi = std::max(a, b);
        const Vec2 pa = SquareBoundary(a);
        const Vec2 pb = SquareBoundary(b);
        UiQuad q;
        q.color = color;
        q.position[0] = center;
        q.uv[0] = {0.5f, 0.5f};
        q.position[1] = toLocal(pa);
        q.uv[1] = toUv(pa);
        if (cornerAngle > lo + 1e-6f && cornerAngle < hi - 1e-6f) {
            const Vec2 pc{std::cos(cornerAngle) > 0 ? 1.0f : -1.0f, std::sin(cornerAngle) > 0 ? 1.0f : -1.0f};
            q.position[2] = toLocal(pc);
            q.uv[2] = toUv(pc);
        } else {
            q.position[2] = toLocal(pb);
            q.uv[2] = toUv(pb);
        }
        q.position[3] = toLocal(pb);
        q.uv[3] = toUv(pb);
        out.push_back(q);
        travelled += piece;
    }
}

Rect ImageMesh::PreserveAspect(const Rect& rect, Vec2 pivot, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        r.x += (rect.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = rect.width / aspect;
        r.y += (rect.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

}  // namespace Engine
