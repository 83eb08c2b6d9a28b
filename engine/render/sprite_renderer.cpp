// SpriteRenderer: bounds from the sprite's world size and the object's placement; its quad.
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/frame_builder.h"

namespace Engine {

// Turns a sprite, its transform and the renderer's own settings into at most one textured quad.
// CollectDrawItems lays out the rectangle around the pivot, mirrors it if asked, transforms it to
// world space and picks the stencil test. Mask interaction only sets that test; the counts it is
// compared with come from the masks' own items.
VELORA_REGISTER_CLASS(SpriteRenderer)

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = GetGameObject().GetTransform();
    const Sprite* sprite = _sprite.Get();
    if (sprite == nullptr) return {t.Position(), {}};
    const Vec2 size = sprite->WorldSize();
    const Vec3 scale = t.LossyScale();
    const Vec3 pivotOffset{(0.5f - sprite->_pivot.x) * size.x, (0.5f - sprite->_pivot.y) * size.y, 0};
    const Vec3 center = t.TransformPoint(pivotOffset);
    // A negative scale mirrors the sprite but must not give a negative extent, hence the absolute
    // values.
    return {center, {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), 0}};
}

void SpriteRenderer::CollectDrawItems(DrawCollector& collector) const {
    const Sprite* sprite = _sprite.Get();
    // A fully transparent tint ends here, before Begin, so no item is started for it.
    if (sprite == nullptr || _color.a <= 0.0f) return;
    const Texture* texture = sprite->GetTexture();
    if (texture == nullptr) return;
    const Vec2 size = sprite->WorldSize();
    float x0 = -sprite->_pivot.x * size.x;
    float x1 = x0 + size.x;
    float y0 = -sprite->_pivot.y * size.y;
    float y1 = y0 + size.y;
    DrawItem& item = collector.Begin();
    item.sprite = sprite;
    item.texture = texture;
    item.color = _color;
    item.uvMin = sprite->UvBottomLeft();
    item.uvMax = sprite->UvTopRight();
    if (_flipX) {
        std::swap(x0, x1);
        // Swapping and negating mirrors about the pivot while keeping x0 below x1: with pivot 0.25
        // and width 4, the span -1 to 3 becomes -3 to 1. The texture coordinates are swapped too,
        // or the quad would move without its picture being mirrored.
        x0 = -x0;
        x1 = -x1;
        std::swap(item.uvMin.x, item.uvMax.x);
        item.localFlipX = true;
    }
    if (_flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
        std::swap(item.uvMin.y, item.uvMax.y);
        item.localFlipY = true;
    }
    item.corners = DrawCollector::WorldQuad(GetGameObject().GetTransform(), x0, y0, x1, y1);
    switch (_maskInteraction) {
        case MaskInteraction::VisibleInsideMask:
            item.stencil = StencilMode::VisibleInside;
            break;
        case MaskInteraction::VisibleOutsideMask:
            item.stencil = StencilMode::VisibleOutside;
            break;
        case MaskInteraction::None:
            break;
    }
    collector.Add();
}

}  // namespace Engine
