// ConvexSplit: outline clean-up, convexity test, fan split of convex outlines, ear clipping of the rest.
#include "engine/physics/convex_split.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Points closer than this fraction of the outline's extent are one point.
constexpr float kRelativeTolerance = 1e-6f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Twice the signed area: positive for counter-clockwise.
float TwiceArea(const std::vector<Vec2>& p) {
    float sum = 0.0f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) sum += Cross(p[i], p[(i + 1) % n]);
    return sum;
}

// Drops repeated points and straight (or folded-back) corners until none is left; empty when fewer
// than three points remain.
std::vector<Vec2> Clean(std::span<const Vec2> outline, float& tolerance) {
    std::vector<Vec2> p;
    if (outline.size() < 3) return p;
    Vec2 lo = outline[0];
    Vec2 hi = outline[0];
    for (const Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return p;
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    if (extent <= 0.0f) return p;
    tolerance = extent * kRelativeTolerance;

    p.assign(outline.begin(), outline.end());
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3;) {
            const std::size_t n = p.size();
            const Vec2 a = p[(i + n - 1) % n];
            const Vec2 b = p[i];
            const Vec2 c = p[(i + 1) % n];
            const Vec2 ac = c - a;
            const float acLength = ac.Length();
            const bool repeated = (b - a).Length() <= tolerance;
            // b lies on the line through a and c, between them or beyond (a spike folding back).
            const bool straight = acLength <= tolerance ? (b - a).Length() <= tolerance || (c - b).Length() <= tolerance
                                                        : std::fabs(Cross(ac, b - a)) <= tolerance * acLength;
            if (repeated || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (p.size() < 3) p.clear();
    return p;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= 0.0f) return false;
    }
    return true;
}

// Whether p lies inside or on triangle abc (counter-clockwise).
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

bool Same(Vec2 a, Vec2 b, float tolerance) { return (a - b).Length() <= tolerance; }

void FanSplit(const std::vector<Vec2>& p, std::size_t maxCorners, ConvexSplit& out) {
    const std::size_t n = p.size();
    for (std::size_t start = 1; start + 1 < n;) {
        const std::size_t end = std::min(start + maxCorners - 2, n - 1);
        std::vector<Vec2> piece{p[0]};
        for (std::size_t i = start; i <= end; ++i) piece.push_back(p[i]);
        out.pieces.push_back(std::move(piece));
        start = end;
    }
}

void EarClip(const std::vector<Vec2>& p, float tolerance, ConvexSplit& out) {
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::size_t cursor = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (cursor + step) % n;
            const Vec2 a = p[ring[(i + n - 1) % n]];
            const Vec2 b = p[ring[i]];
            const Vec2 c = p[ring[(i + 1) % n]];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or straight corner
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                const Vec2 q = p[ring[k]];
                // Points of the ear itself, and copies of them (a bridge of a keyhole outline), do not block.
                if (Same(q, a, tolerance) || Same(q, b, tolerance) || Same(q, c, tolerance)) continue;
                blocked = InTriangle(q, a, b, c);
            }
            if (blocked) continue;
            out.pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cursor = i % ring.size();
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only a self-crossing outline has no ear left: keep what was cut and say so.
            out.complete = false;
            return;
        }
    }
    const Vec2 a = p[ring[0]];
    const Vec2 b = p[ring[1]];
    const Vec2 c = p[ring[2]];
    if (Cross(b - a, c - b) > 0.0f) {
        out.pieces.push_back({a, b, c});
    } else {
        out.complete = false;
    }
}

}  // namespace

ConvexSplit ConvexSplit::Of(std::span<const Vec2> outline, std::size_t maxCorners) {
    ConvexSplit out;
    float tolerance = 0.0f;
    std::vector<Vec2> p = Clean(outline, tolerance);
    if (p.empty()) return out;
    if (TwiceArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    maxCorners = std::max<std::size_t>(maxCorners, 3);
    if (IsConvex(p)) {
        if (p.size() <= maxCorners) {
            out.pieces.push_back(std::move(p));
        } else {
            FanSplit(p, maxCorners, out);
        }
        return out;
    }
    EarClip(p, tolerance, out);
    return out;
}

}  // namespace Engine
