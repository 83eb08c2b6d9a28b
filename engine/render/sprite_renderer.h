// SpriteRenderer: draws a sprite at its object's placement, tinted by a colour.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

// The sprite's pivot sits at the object's position; the quad has the sprite's world size, scaled and
// rotated by the transform. Flips mirror the quad about the pivot. The colour (straight alpha) tints
// the sprite. Mask interaction: drawn everywhere, only inside sprite masks, or only outside them.
class SpriteRenderer : public Renderer {
    VELORA_CLASS(SpriteRenderer, Renderer)

public:
    enum class MaskInteraction : std::int32_t { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

    Ref<Sprite> _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false;
    bool _flipY = false;
    MaskInteraction _maskInteraction = MaskInteraction::None;

    static void DeclareFields(Fields<SpriteRenderer>& f) {
        f.Add("_sprite", &SpriteRenderer::_sprite)
            .Add("_color", &SpriteRenderer::_color)
            .Add("_flipX", &SpriteRenderer::_flipX)
            .Add("_flipY", &SpriteRenderer::_flipY)
            .Add("_maskInteraction", &SpriteRenderer::_maskInteraction);
    }

    [[nodiscard]] Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    [[nodiscard]] MaskInteraction GetMaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(MaskInteraction value) { _maskInteraction = value; }

    [[nodiscard]] Bounds WorldBounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
};

}  // namespace Engine
