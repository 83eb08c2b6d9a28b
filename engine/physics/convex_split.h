// ConvexSplit: cuts a polygon outline into convex pieces small enough for the physics library.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// The pieces of one simple polygon outline (either winding, no self-crossings), each convex and
// counter-clockwise with at most `maxCorners` corners: the outline itself when it is convex and small
// enough, a fan of convex pieces when it is convex but larger, else triangles by ear clipping.
// Repeated points and straight corners are dropped first (relative to the outline's size).
struct ConvexSplit {
    std::vector<std::vector<Vec2>> pieces;
    // False when the outline crosses itself (or is too ill-formed to cut): the pieces then cover only
    // part of it.
    bool complete = true;

    [[nodiscard]] static ConvexSplit Of(std::span<const Vec2> outline, std::size_t maxCorners);
};

}  // namespace Engine
