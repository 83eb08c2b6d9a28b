// Vector2Projection: the nearest point of a line segment, as the road graph snaps units to roads.
#pragma once

#include "engine/math/vector.h"

namespace Tessel {

class Vector2Projection {
public:
    Vector2Projection() = delete;

    // With d = linePoint2 − linePoint1 and v = point − linePoint1: linePoint1 when dot(v, d) ≤ 0;
    // linePoint2 when |v|² > |d|² (the point's own distance from linePoint1 is compared with the segment's
    // length, so a point beside the far half that is farther from linePoint1 than the segment is long also
    // gives linePoint2); otherwise the orthogonal projection onto the segment.
    [[nodiscard]] static Engine::Vec2 ProjectOnLineSegment(Engine::Vec2 point, Engine::Vec2 linePoint1,
                                                           Engine::Vec2 linePoint2);
};

}  // namespace Tessel
