// SimpleYSorter: orders the renderers of one object by the object's own height, every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/renderer.h"

namespace Tessel {

// When created it takes every renderer of its object and children (inactive ones too) and puts
// `_sortingLayer` on those not in `_ignoreRenderers`. Every frame the base order is
// round(−100 × (object y + y of `_sortingPoint` rotated by the object's rotation)), halves to even; the
// renderer at index i gets base + i (base − i with `_invertOrder`), ignored ones are left alone. A hundred
// orders per world unit keep objects a centimetre apart in order.
class SimpleYSorter : public Engine::Behaviour {
    VELORA_CLASS(SimpleYSorter, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SimpleYSorter>& f) {
        f.Add("_sortingLayer", &SimpleYSorter::_sortingLayer)
            .Add("_sortingPoint", &SimpleYSorter::_sortingPoint)
            .Add("_invertOrder", &SimpleYSorter::_invertOrder)
            .Add("_ignoreRenderers", &SimpleYSorter::_ignoreRenderers);
    }

    void Awake() override;
    void Update() override;

    // The base order for the object's present placement.
    [[nodiscard]] std::int32_t BaseOrder() const;
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return _renderers; }

    // For objects made in code (set before the object is enabled).
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    void SetSortingPoint(Engine::Vec3 point) { _sortingPoint = point; }
    void SetInvertOrder(bool invert) { _invertOrder = invert; }
    void SetIgnoreRenderers(std::vector<Engine::Ref<Engine::Renderer>> renderers) {
        _ignoreRenderers = std::move(renderers);
    }

private:
    [[nodiscard]] bool IsIgnored(const Engine::Renderer* renderer) const;

    std::string _sortingLayer = "Default";
    Engine::Vec3 _sortingPoint{};
    bool _invertOrder = false;
    std::vector<Engine::Ref<Engine::Renderer>> _ignoreRenderers;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
};

}  // namespace Tessel
