// TaskCostModifierAreaComponent: appending and clearing the costs of the affected components.
#include "framework/levelobject/task_cost_modifier_area_component.h"

#include "framework/core/event_manager.h"
#include "framework/levelobject/task_cost_modifier_area_component_event.h"

namespace Tessel {

// Applies an area's extra costs in two steps: activation marks them as pending, and completion
// appends them to the affected components before announcing it. Deactivation drops the mark and
// clears those components. The three overrides run the area base's version first.
VELORA_REGISTER_CLASS(TaskCostModifierAreaComponent)

const std::vector<TaskCost>& TaskCostModifierAreaComponent::AdditionalCosts() const {
    // Static, so the returned reference stays valid when there is no current record.
    static const std::vector<TaskCost> kNone;
    const TaskCostModifierAreaComponentState* record = CurrentState();
    return record != nullptr ? record->AdditionalCosts() : kNone;
}

void TaskCostModifierAreaComponent::ActivateCurrentState() {
    AbstractAreaComponent::ActivateCurrentState();
    _costsPending = true;
}

void TaskCostModifierAreaComponent::OnActivationComplete() {
    AbstractAreaComponent::OnActivationComplete();
    if (!Active() || !_costsPending) return;
    // Reset before the calls below, so a completion re-entered from a listener finds nothing
    // pending.
    _costsPending = false;
    const std::vector<TaskCost>& costs = AdditionalCosts();
    for (TaskCostModifierComponent* component : AffectedComponents()) component->Modify(costs);
    // Without an event manager the costs still apply; only the announcement is dropped.
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(TaskCostModifierAreaComponentEvent(TaskCostModifierAreaComponentEventType::Modified,
                                                              Engine::Ref<TaskCostModifierAreaComponent>(this)));
    }
}

void TaskCostModifierAreaComponent::DeactivateCurrentState() {
    AbstractAreaComponent::DeactivateCurrentState();
    // Cancels an activation whose completion has not run yet, so its costs are not appended after
    // leaving.
    _costsPending = false;
    for (TaskCostModifierComponent* component : AffectedComponents()) component->Clear();
}

}  // namespace Tessel
