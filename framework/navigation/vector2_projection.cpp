// Vector2Projection: the nearest point of a line segment.
#include "framework/navigation/vector2_projection.h"

#include "framework/navigation/vector2_utils.h"

namespace Tessel {

// Settles both end cases before normalising, so the division never sees a zero-length segment:
// equal end points give a zero dot product and return linePoint1.
Engine::Vec2 Vector2Projection::ProjectOnLineSegment(Engine::Vec2 point, Engine::Vec2 linePoint1,
                                                     Engine::Vec2 linePoint2) {
    const Engine::Vec2 d = linePoint2 - linePoint1;
    const Engine::Vec2 v = point - linePoint1;
    if (Vector2Utils::Dot(v, d) <= 0.0f) return linePoint1;
    // From (0, 0) to (4, 0), the point (3, 3) gives 18 > 16 and so (4, 0), not (3, 0).
    if (Vector2Utils::SqrMagnitude(v) > Vector2Utils::SqrMagnitude(d)) return linePoint2;
    const float length = d.Length();
    const Engine::Vec2 n{d.x / length, d.y / length};
    return linePoint1 + n * Vector2Utils::Dot(v, n);
}

}  // namespace Tessel
