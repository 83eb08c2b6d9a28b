// VisibilityAreaComponent: keeping the affected components' area sets up to date.
#include "framework/levelobject/visibility_area_component.h"

#include <vector>

#include "framework/core/event_manager.h"
#include "framework/levelobject/visibility_are_component_event.h"

namespace Tessel {

// Keeps affected components in step with this area by comparing the current set with the one from
// the last update. Activation updates the components and then announces, while deactivation
// withdraws the area from them before announcing, so listeners to either event find visibility
// already decided.
VELORA_REGISTER_CLASS(VisibilityAreaComponent)

VisibilityAreaEffect VisibilityAreaComponent::GetVisibilityAreaEffect() const {
    const VisibilityAreaComponentState* record = CurrentState();
    // Without a record the area counts as showing, so it keeps the components inside it visible.
    return record != nullptr ? record->VisibilityAreaEffect() : VisibilityAreaEffect::Show;
}

void VisibilityAreaComponent::OnActivationComplete() {
    AbstractAreaComponent::OnActivationComplete();
    // Deactivated again in the same frame: the deactivation already undid everything and announced it.
    if (!Active()) return;
    UpdateAffectedComponents();
    Announce(VisibilityAreComponentEventType::Activate);
}

void VisibilityAreaComponent::DeactivateCurrentState() {
    AbstractAreaComponent::DeactivateCurrentState();
    for (VisibilityComponent* component : _lastAffectedComponents.Alive()) component->RemoveVisibilityArea(*this);
    // The next activation starts with nothing left to withdraw from.
    _lastAffectedComponents.Clear();
    Announce(VisibilityAreComponentEventType::Diactivate);
}

void VisibilityAreaComponent::UpdateAffectedComponents() {
    OrderedRefSet<VisibilityComponent> current;
    for (VisibilityComponent* component : AffectedComponents()) current.Insert(component);
    for (VisibilityComponent* component : _lastAffectedComponents.Alive()) {
        // With A and B affected last time and B and C now, A loses the area, C gains it and B is
        // added again without effect.
        if (!current.Contains(component)) component->RemoveVisibilityArea(*this);
    }
    // Stored before the adds, because an add can dispatch an event whose listeners may read this
    // set.
    _lastAffectedComponents = current;
    for (VisibilityComponent* component : current.Alive()) component->AddVisibilityArea(*this);
}

void VisibilityAreaComponent::Announce(VisibilityAreComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(VisibilityAreComponentEvent(eventType, Engine::Ref<VisibilityAreaComponent>(this)));
    }
}

}  // namespace Tessel
