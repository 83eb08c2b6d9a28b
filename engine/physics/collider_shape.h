// ColliderShape: a collider's outline in its body's frame, as circles and small convex polygons.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// What a collider hands to the physics world for one placement scale: the pieces whose union is its
// outline. Convex pieces have at most kMaxCorners corners (the physics library's limit); larger or
// concave outlines are split before they get here.
struct ColliderShape {
    static constexpr std::size_t kMaxCorners = 8;

    struct Circle {
        Vec2 center;
        float radius = 0.0f;
    };
    struct Convex {
        std::array<Vec2, kMaxCorners> corners{};
        std::size_t count = 0;
    };

    std::vector<Circle> circles;
    std::vector<Convex> polygons;

    void Clear() {
        circles.clear();
        polygons.clear();
    }
    void AddCircle(Vec2 center, float radius) { circles.push_back({center, radius}); }
    // Corners beyond kMaxCorners are dropped (callers split first).
    void AddConvex(std::span<const Vec2> corners) {
        Convex piece;
        piece.count = corners.size() < kMaxCorners ? corners.size() : kMaxCorners;
        for (std::size_t i = 0; i < piece.count; ++i) piece.corners[i] = corners[i];
        polygons.push_back(piece);
    }
};

}  // namespace Engine
