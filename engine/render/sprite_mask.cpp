// SpriteMask: the stencil quads that open and close a mask's range.
#include "engine/render/sprite_mask.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/frame_builder.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

// Draws a sprite's quad into the stencil rather than as a visible picture, so that other quads can
// be tested against it. CollectDrawItems emits one MaskAdd item, and with a custom range a
// matching MaskRemove item as well. Their sort keys decide which renderers fall between the two.
// WorldBounds uses the same sprite size and pivot, so bounds and quad agree on placement.
VELORA_REGISTER_CLASS(SpriteMask)

SpriteMask::SpriteMask() : _maskMaterial(Material::Create(Shader::kSpriteMask, "Sprite Mask")) {}
SpriteMask::~SpriteMask() = default;

Bounds SpriteMask::WorldBounds() const {
    const Transform& t = GetGameObject().GetTransform();
    const Sprite* sprite = _sprite.Get();
    if (sprite == nullptr) return {t.Position(), {}};
    const Vec2 size = sprite->WorldSize();
    const Vec3 scale = t.LossyScale();
    // The pivot is the local origin, so the centre lies off it: with pivot (0, 0) and size 2 × 4
    // the local centre is (1, 2).
    const Vec3 center = t.TransformPoint({(0.5f - sprite->_pivot.x) * size.x, (0.5f - sprite->_pivot.y) * size.y, 0});
    return {center, {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), 0}};
}

void SpriteMask::CollectDrawItems(DrawCollector& collector) const {
    const Sprite* sprite = _sprite.Get();
    if (sprite == nullptr) return;
    const Texture* texture = sprite->GetTexture();
    if (texture == nullptr) return;
    _maskMaterial->SetFloat("_Cutoff", _alphaCutoff);
    const Vec2 size = sprite->WorldSize();
    const float x0 = -sprite->_pivot.x * size.x;
    const float y0 = -sprite->_pivot.y * size.y;
    DrawItem& item = collector.Begin();
    item.sprite = sprite;
    item.texture = texture;
    item.material = _maskMaterial.get();
    item.uvMin = sprite->UvBottomLeft();
    item.uvMax = sprite->UvTopRight();
    item.corners = DrawCollector::WorldQuad(GetGameObject().GetTransform(), x0, y0, x0 + size.x, y0 + size.y);
    item.stencil = StencilMode::MaskAdd;
    // Without a range a single opening item is enough, as nothing has to restore the stencil count
    // later.
    if (!_isCustomRangeActive) {
        // Before everything the camera draws, and never taken away.
        item.sortKey = 0;
        collector.Add();
        return;
    }
    item.sortKey = DrawCollector::SortKey(SortingLayers::Rank(_backSortingLayerName), _backSortingOrder, true);
    // Copied by value before the collector moves on, so the closing quad repeats the opening one
    // without relying on the first reference.
    const DrawItem opening = item;
    collector.Add();
    DrawItem& closing = collector.Begin();
    closing = opening;
    closing.stencil = StencilMode::MaskRemove;
    closing.sortKey = DrawCollector::SortKey(SortingLayers::Rank(_frontSortingLayerName), _frontSortingOrder, true);
    collector.Add();
}

}  // namespace Engine
