// SortablePart: its renderers, its place in the Sorter and its footprint.
#include "framework/level/sortable_part.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "framework/level/sorter.h"

namespace Tessel {

// A part gathers its renderers in Awake and stays in the Sorter's list while enabled; the Sorter
// reads its height and numbers those renderers.
VELORA_REGISTER_CLASS(SortablePart)

void SortablePart::Awake() { CollectRenderers(); }

void SortablePart::CollectRenderers() {
    _affectedRenderers.clear();
    for (Engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
        // The layer is compared only here, so a renderer that changes layer later needs another
        // CollectRenderers call.
        if (renderer->SortingLayerName() != kSortedLayer) continue;
        if (renderer->GetGameObject().GetComponentInParent<SortablePart>() != this) continue;
        _affectedRenderers.emplace_back(renderer);
    }
}

void SortablePart::OnEnable() {
    if (Sorter* sorter = Sorter::Instance()) sorter->AddSortablePart(this);
}

void SortablePart::OnDisable() {
    if (Sorter* sorter = Sorter::InstalledInstance()) sorter->RemoveSortablePart(this);
}

// Two distinct parts at equal height each answer -1 to the other; Sorter::Refresh settles such
// ties by list position.
int SortablePart::CompareTo(const SortablePart& other) const {
    if (&other == this) return 0;
    return GetTransform().Position().y < other.GetTransform().Position().y ? 1 : -1;
}

Engine::Vec3 SortablePart::WorldCorner(std::size_t index) const {
    if (index >= _corners.size()) return GetTransform().Position();
    return GetTransform().TransformPoint(_corners[index]);
}

}  // namespace Tessel
