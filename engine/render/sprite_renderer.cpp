// SpriteRenderer: bounds from the sprite's world size and the object's placement.
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/object/game_object.h"

namespace Engine {

VELORA_REGISTER_CLASS(SpriteRenderer)

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = GetGameObject().GetTransform();
    const Sprite* sprite = _sprite.Get();
    if (sprite == nullptr) return {t.Position(), {}};
    const Vec2 size = sprite->WorldSize();
    const Vec3 scale = t.LossyScale();
    const Vec3 pivotOffset{(0.5f - sprite->_pivot.x) * size.x, (0.5f - sprite->_pivot.y) * size.y, 0};
    const Vec3 center = t.TransformPoint(pivotOffset);
    return {center, {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), 0}};
}

}  // namespace Engine
