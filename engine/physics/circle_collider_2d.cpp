// CircleCollider2D: its outline for a placement scale.
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Supplies one scaled circle as the outline, and reports radius changes through RefreshShape.
VELORA_REGISTER_CLASS(CircleCollider2D)

void CircleCollider2D::SetRadius(float value) {
    if (value == _radius) return;
    _radius = value;
    RefreshShape();
}

void CircleCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
    const Vec2 offset = Offset();
    // The centre keeps the scale's signs but the radius does not: 0.5 at scale (-2, 3) gives 1.5.
    out.AddCircle({offset.x * scale.x, offset.y * scale.y},
                  std::fabs(_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace Engine
