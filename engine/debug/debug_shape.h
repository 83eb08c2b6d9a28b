// DebugShape: a flat coloured box or disc drawn by the sprite renderer, for demos and tools.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace Engine {

// A renderer of a box or disc of "_size" world units centred on the object, in "_color". "_order" is
// added to the renderer's sorting order (shapes with a higher order draw later, on top).
class DebugShape : public Renderer {
    VELORA_CLASS(DebugShape, Renderer)

public:
    enum class Shape : std::int32_t { Box = 0, Disc = 1 };

    Shape _shape = Shape::Box;
    Vec2 _size{1, 1};
    Color _color{1, 1, 1, 1};
    std::int32_t _order = 0;

    static void DeclareFields(Fields<DebugShape>& f) {
        f.Add("_shape", &DebugShape::_shape)
            .Add("_size", &DebugShape::_size)
            .Add("_color", &DebugShape::_color)
            .Add("_order", &DebugShape::_order);
    }

    [[nodiscard]] std::int32_t EffectiveSortingOrder() const override { return _sortingOrder + _order; }
    [[nodiscard]] Bounds WorldBounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;
};

}  // namespace Engine
