// TaskCostModifierAreaComponent: an area that adds its costs to the tasks ordered on the objects it affects.
#pragma once

#include "framework/levelobject/abstract_area_component.h"
#include "framework/levelobject/task_cost_modifier_area_component_state.h"
#include "framework/levelobject/task_cost_modifier_component.h"

namespace Tessel {

// Once per activation, at the end of its frame (after the sets are rebuilt), the record's `_additionalCosts` are
// appended to every affected component and Modified is announced; objects entering the area later get nothing
// until the next activation. Deactivation clears ALL additional costs of the affected components, also those
// other areas added.
class TaskCostModifierAreaComponent
    : public AbstractAreaComponent<TaskCostModifierAreaComponentState, TaskCostModifierComponent> {
    VELORA_CLASS(TaskCostModifierAreaComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<TaskCostModifierAreaComponent>& f) { DeclareComponentFields(f); }

    // The current record's costs (empty without one).
    [[nodiscard]] const std::vector<TaskCost>& AdditionalCosts() const;

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override;
    void DeactivateCurrentState() override;

private:
    // Set by an activation, cleared by the completion that applies its costs: when a record switch in one frame
    // leads to two completions, the costs are appended once, not once per completion.
    bool _costsPending = false;
};

}  // namespace Tessel
