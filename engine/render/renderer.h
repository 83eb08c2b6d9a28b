// Renderer: the base of everything drawn in the world, with its place in the drawing order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace Engine {

// World-space axis-aligned bounds.
struct Bounds {
    Vec3 center{};
    Vec3 size{};
    [[nodiscard]] Vec3 Min() const { return center - size * 0.5f; }
    [[nodiscard]] Vec3 Max() const { return center + size * 0.5f; }
};

// Draw order: by sorting layer rank, then by order in layer, then by a stable tie-break (the order
// in which renderers were enabled). Higher draws later, i.e. on top.
class Renderer : public Component {
    VELORA_CLASS(Renderer, Component)

public:
    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 0;

    static void DeclareFields(Fields<Renderer>& f) {
        f.Add("_sortingLayerName", &Renderer::_sortingLayerName).Add("_sortingOrder", &Renderer::_sortingOrder);
    }

    [[nodiscard]] const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    [[nodiscard]] std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }
    [[nodiscard]] int SortingLayerRank() const;

    // World bounds of what this renderer draws (a point at the object's position by default).
    [[nodiscard]] virtual Bounds WorldBounds() const;
};

}  // namespace Engine
