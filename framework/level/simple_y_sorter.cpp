// SimpleYSorter: the layer at creation and the orders every frame.
#include "framework/level/simple_y_sorter.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace Tessel {

// Awake caches the renderers once, and Update turns the object's height into draw orders for that
// list every frame. The index in the cached list is the offset, so ignored or destroyed renderers
// leave a gap in the numbering instead of shifting the others. Renderers added after Awake are not
// ordered.
VELORA_REGISTER_CLASS(SimpleYSorter)

void SimpleYSorter::Awake() {
    _renderers.clear();
    for (Engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
        _renderers.emplace_back(renderer);
        if (!IsIgnored(renderer)) renderer->SetSortingLayerName(_sortingLayer);
    }
}

std::int32_t SimpleYSorter::BaseOrder() const {
    const Engine::Transform& transform = GetTransform();
    const float height = transform.Position().y + transform.Rotation().Rotate(_sortingPoint).y;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<std::int32_t>(std::nearbyint(-100.0f * height));
}

void SimpleYSorter::Update() {
    const std::int32_t base = BaseOrder();
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        Engine::Renderer* renderer = _renderers[i].Get();
        if (renderer == nullptr || IsIgnored(renderer)) continue;
        const auto offset = static_cast<std::int32_t>(i);
        renderer->SetSortingOrder(_invertOrder ? base - offset : base + offset);
    }
}

bool SimpleYSorter::IsIgnored(const Engine::Renderer* renderer) const {
    return std::any_of(_ignoreRenderers.begin(), _ignoreRenderers.end(),
                       [renderer](const Engine::Ref<Engine::Renderer>& ignored) { return ignored == renderer; });
}

}  // namespace Tessel
