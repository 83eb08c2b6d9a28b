// TaskCostModifierComponent: extra costs that task-cost areas put on the tasks ordered on a level object.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "framework/economy/task_cost.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/i_component_affected_by_area.h"
#include "framework/levelobject/task_cost_modifier_component_state.h"
#include "framework/levelobject/task_cost_modifier_component_state_type.h"

namespace Tessel {

// AdditionalTaskCosts is added to the costs of every task ordered on this object (Task::GetCurrentCosts looks it
// up with GetComponent<TaskCostModifierComponent>()). Areas append to it (Modify) and clear it (Clear); leaving
// the component's states clears it too. The list only ever grows by Modify: two areas append both their costs.
class TaskCostModifierComponent
    : public BaseComponent<TaskCostModifierComponentState, TaskCostModifierComponentStateType>,
      public IComponentAffectedByArea {
    VELORA_CLASS(TaskCostModifierComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<TaskCostModifierComponent>& f) { DeclareComponentFields(f); }

    [[nodiscard]] const std::vector<TaskCost>& AdditionalTaskCosts() const { return _additionalTaskCosts; }
    // Appends `costs`, in order.
    void Modify(const std::vector<TaskCost>& costs);
    void Clear() { _additionalTaskCosts.clear(); }

    // The object's world position.
    [[nodiscard]] Engine::Vec3 AffectedPoint() const override { return GetGameObject().GetTransform().Position(); }

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override { Clear(); }

private:
    std::vector<TaskCost> _additionalTaskCosts;
};

}  // namespace Tessel
