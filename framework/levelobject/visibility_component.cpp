// VisibilityComponent: the visibility rule.
#include "framework/levelobject/visibility_component.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/visibility_area_component.h"
#include "framework/levelobject/visibility_component_event.h"

namespace Tessel {

// Decides visibility again whenever an area joins or leaves the set, and dispatches an event when
// the answer flips.
VELORA_REGISTER_CLASS(VisibilityComponent)

void VisibilityComponent::AddVisibilityArea(VisibilityAreaComponent& area) {
    // Adding an area that is already held changes nothing, so the areas can repeat their adds on
    // every update.
    if (_visibilityAreas.Insert(&area)) UpdateVisibility();
}

void VisibilityComponent::RemoveVisibilityArea(VisibilityAreaComponent& area) {
    if (_visibilityAreas.Erase(&area)) UpdateVisibility();
}

void VisibilityComponent::UpdateVisibility() {
    const VisibilityComponentState* record = CurrentState();
    // The set has already changed here, but visibility keeps its old value until a later change
    // finds a record.
    if (record == nullptr) return;
    if (record->StateType() != VisibilityComponentStateType::HiddenIfFullyInInvisibleAreas) {
        Engine::Log::Error("VisibilityComponent: unsupported record type " +
                               std::to_string(static_cast<std::int32_t>(record->StateType())) + " on " +
                               GetGameObject().Name(),
                           this);
        return;
    }
    const std::vector<VisibilityAreaComponent*> areas = _visibilityAreas.Alive();
    // The empty test is needed because any_of is false for no areas. One Hide and one Show give
    // visible; two Hides give hidden.
    const bool visible = areas.empty() || std::any_of(areas.begin(), areas.end(), [](const VisibilityAreaComponent* a) {
                             return a->GetVisibilityAreaEffect() == VisibilityAreaEffect::Show;
                         });
    if (visible == _visible) return;
    // Stored before the dispatch, so a listener that calls Visible() gets the new value.
    _visible = visible;
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(VisibilityComponentEvent(
            visible ? VisibilityComponentEventType::Visible : VisibilityComponentEventType::Hidden,
            Engine::Ref<VisibilityComponent>(this)));
    }
}

}  // namespace Tessel
