// Renderer: the base of everything drawn in the world, with its place in the drawing order and its material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"

namespace Engine {

class DrawCollector;

// World-space axis-aligned bounds.
struct Bounds {
    Vec3 center{};
    Vec3 size{};
    [[nodiscard]] Vec3 Min() const { return center - size * 0.5f; }
    [[nodiscard]] Vec3 Max() const { return center + size * 0.5f; }
};

// Draw order: by sorting layer rank, then by order in layer, then by a stable tie-break (the order
// in which renderers were enabled; enabling again moves a renderer to the end). Higher draws later,
// i.e. on top.
//
// Enabled renderers are listed (Renderer::EnabledRenderers) for the render system, which asks each for
// its quads (CollectDrawItems). Subclasses that override OnEnable or OnDisable call the base.
//
// Materials: "_material" is the shared material (null: the default sprite material). GetMaterial()
// gives the renderer a material of its own — a copy of the shared one made on first call — so that
// parameter changes touch this renderer only; SetSharedMaterial drops that copy.
class Renderer : public Component {
    VELORA_CLASS(Renderer, Component)

public:
    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 0;
    Ref<Material> _material;

    static void DeclareFields(Fields<Renderer>& f) {
        f.Add("_sortingLayerName", &Renderer::_sortingLayerName)
            .Add("_sortingOrder", &Renderer::_sortingOrder)
            .Add("_material", &Renderer::_material);
    }

    Renderer();
    ~Renderer() override;

    [[nodiscard]] const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    [[nodiscard]] std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }
    [[nodiscard]] int SortingLayerRank() const;
    // The order the draw order uses (the sorting order, unless a subclass adds to it).
    [[nodiscard]] virtual std::int32_t EffectiveSortingOrder() const { return _sortingOrder; }
    // The tie-break: a number that grows with every enable of any renderer.
    [[nodiscard]] std::uint64_t EnableSequence() const { return _enableSequence; }
    // Whether `a` is drawn before (below) `b`.
    [[nodiscard]] static bool DrawsBefore(const Renderer& a, const Renderer& b);

    // ---- Materials ----
    [[nodiscard]] Material* SharedMaterial() const { return _material.Get(); }
    void SetSharedMaterial(Material* material);
    // This renderer's own material (made from the shared one on first call).
    [[nodiscard]] Material& GetMaterial();
    [[nodiscard]] bool HasMaterialInstance() const { return _materialInstance != nullptr; }
    // What the renderer draws with: its own material, else the shared one, else the default.
    [[nodiscard]] const Material& DrawingMaterial() const;

    // World bounds of what this renderer draws (a point at the object's position by default).
    [[nodiscard]] virtual Bounds WorldBounds() const;

    // Adds this renderer's quads for a camera's frame (nothing by default).
    virtual void CollectDrawItems(DrawCollector& collector) const;

    // Enabled renderers of every scene, in enable order.
    [[nodiscard]] static const std::vector<Renderer*>& EnabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::unique_ptr<Material> _materialInstance;
    std::uint64_t _enableSequence = 0;
    std::ptrdiff_t _listIndex = -1;
    mutable std::string _cachedLayerName;
    mutable int _cachedLayerRank = 0;
    mutable std::uint32_t _cachedLayerVersion = 0;
};

}  // namespace Engine
