// BoxCollider2D: a rectangle of `_size` centred on the collider's offset, turned with its object.
#pragma once

#include "engine/physics/collider_2d.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
    VELORA_CLASS(BoxCollider2D, Collider2D)

public:
    static void DeclareFields(Fields<BoxCollider2D>& f) { f.Add("_size", &BoxCollider2D::_size); }

    [[nodiscard]] Vec2 Size() const { return _size; }
    void SetSize(Vec2 value);

    void BuildShape(Vec2 scale, ColliderShape& out) const override;

private:
    Vec2 _size{1.0f, 1.0f};
};

}  // namespace Engine
