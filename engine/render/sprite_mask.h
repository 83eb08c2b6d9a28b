// SpriteMask: a sprite-shaped mask that sprite renderers can be drawn inside or outside of.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

// The mask is the part of "_sprite" whose alpha is above "_alphaCutoff", placed like a sprite renderer
// would place it; it is never seen itself. Sprite renderers with mask interaction VisibleInsideMask show
// only where some mask is, VisibleOutsideMask only where none is. Without a custom range a mask acts on
// every renderer the camera draws; with "_isCustomRangeActive" only on renderers drawn after the back
// (layer, order) and up to and including the front one. Overlapping masks add up (stencil counts).
class SpriteMask : public Renderer {
    VELORA_CLASS(SpriteMask, Renderer)

public:
    Ref<Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _isCustomRangeActive = false;
    std::string _frontSortingLayerName = "Default";
    std::int32_t _frontSortingOrder = 0;
    std::string _backSortingLayerName = "Default";
    std::int32_t _backSortingOrder = 0;

    static void DeclareFields(Fields<SpriteMask>& f) {
        f.Add("_sprite", &SpriteMask::_sprite)
            .Add("_alphaCutoff", &SpriteMask::_alphaCutoff)
            .Add("_isCustomRangeActive", &SpriteMask::_isCustomRangeActive)
            .Add("_frontSortingLayerName", &SpriteMask::_frontSortingLayerName)
            .Add("_frontSortingOrder", &SpriteMask::_frontSortingOrder)
            .Add("_backSortingLayerName", &SpriteMask::_backSortingLayerName)
            .Add("_backSortingOrder", &SpriteMask::_backSortingOrder);
    }

    SpriteMask();
    ~SpriteMask() override;

    [[nodiscard]] Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }

    [[nodiscard]] Bounds WorldBounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;

private:
    std::unique_ptr<Material> _maskMaterial;
};

}  // namespace Engine
