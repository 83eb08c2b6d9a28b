// CircleCollider2D: a circle of `_radius` around the collider's offset.
#pragma once

#include "engine/physics/collider_2d.h"

namespace Engine {

// Under a non-uniform scale the circle stays a circle, with its radius scaled by the larger of the
// object's x and y scale.
class CircleCollider2D final : public Collider2D {
    VELORA_CLASS(CircleCollider2D, Collider2D)

public:
    static void DeclareFields(Fields<CircleCollider2D>& f) { f.Add("_radius", &CircleCollider2D::_radius); }

    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float value);

    void BuildShape(Vec2 scale, ColliderShape& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
