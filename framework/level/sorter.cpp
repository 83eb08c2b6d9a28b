// Sorter: the refresh routine and the selection by height.
#include "framework/level/sorter.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/platform_info.h"

namespace Tessel {

VELORA_REGISTER_CLASS(Sorter)

void Sorter::Init() {
    _sortableParts.clear();
    if (Engine::PlatformInfo::IsRunning()) _updateCoroutine = StartRoutine(UpdateRoutine());
}

void Sorter::OnDestroy() {
    StopRoutine(_updateCoroutine);
    SceneSingleton::OnDestroy();
}

void Sorter::AddSortablePart(SortablePart* part) {
    if (part == nullptr) return;
    const bool listed = std::any_of(_sortableParts.begin(), _sortableParts.end(),
                                    [part](const Engine::Ref<SortablePart>& entry) { return entry == part; });
    if (!listed) _sortableParts.emplace_back(part);
}

void Sorter::RemoveSortablePart(SortablePart* part) {
    // Entries of destroyed parts go too.
    std::erase_if(_sortableParts,
                  [part](const Engine::Ref<SortablePart>& entry) { return entry == part || entry == nullptr; });
}

void Sorter::Refresh() {
    // Each part's height is read once: a world position composes the whole parent chain, and the selection
    // below compares every remaining part with the best so far.
    _scratch.clear();
    for (const Engine::Ref<SortablePart>& entry : _sortableParts) {
        if (SortablePart* part = entry.Get()) _scratch.push_back({part, part->GetTransform().Position().y});
    }
    std::int32_t counter = 0;
    while (!_scratch.empty()) {
        // The selection of SortablePart::CompareTo: a part goes before the chosen one unless it stands lower
        // (listed parts are distinct), so among equal heights the one listed later is taken.
        std::size_t chosen = 0;
        for (std::size_t i = 1; i < _scratch.size(); ++i) {
            if (!(_scratch[i].height < _scratch[chosen].height)) chosen = i;
        }
        SortablePart* part = _scratch[chosen].part;
        _scratch.erase(_scratch.begin() + static_cast<std::ptrdiff_t>(chosen));
        if (!part->IsActiveAndEnabled()) continue;
        for (const Engine::Ref<Engine::Renderer>& renderer : part->AffectedRenderers()) {
            if (renderer) renderer->SetSortingOrder(counter);
            ++counter;
        }
    }
}

Engine::Routine Sorter::UpdateRoutine() {
    for (;;) {
        Refresh();
        co_await Engine::WaitForSeconds(kRefreshInterval);
    }
}

}  // namespace Tessel
