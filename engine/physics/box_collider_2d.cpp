// BoxCollider2D: its outline for a placement scale.
#include "engine/physics/box_collider_2d.h"

#include <array>
#include <cmath>

namespace Engine {

// Supplies the rectangle's four corners in the body's frame, already scaled. A size change goes
// through RefreshShape so the physics world learns of it.
VELORA_REGISTER_CLASS(BoxCollider2D)

void BoxCollider2D::SetSize(Vec2 value) {
    if (value == _size) return;
    _size = value;
    RefreshShape();
}

void BoxCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
    const Vec2 offset = Offset();
    const Vec2 c{offset.x * scale.x, offset.y * scale.y};
    // The absolute value keeps the corners counter-clockwise under a mirroring scale: width 2 at
    // scale -3 gives a half-width of 3.
    const float hx = std::fabs(_size.x * scale.x) * 0.5f;
    const float hy = std::fabs(_size.y * scale.y) * 0.5f;
    const std::array<Vec2, 4> corners{Vec2{c.x - hx, c.y - hy}, Vec2{c.x + hx, c.y - hy}, Vec2{c.x + hx, c.y + hy},
                                      Vec2{c.x - hx, c.y + hy}};
    out.AddConvex(corners);
}

}  // namespace Engine
