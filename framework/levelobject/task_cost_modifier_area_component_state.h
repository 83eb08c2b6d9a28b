// TaskCostModifierAreaComponentState: a task-cost area's settings for some states — the costs it adds.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "framework/economy/task_cost.h"
#include "framework/levelobject/abstract_area_component_state.h"

namespace Tessel {

// Carries the list of costs that an area's record adds, next to the fields declared by the area
// base. The list is filled through the declared field or replaced whole by the setter, and readers
// get a reference, not a copy.
class TaskCostModifierAreaComponentState : public AbstractAreaComponentState {
public:
    [[nodiscard]] const std::vector<TaskCost>& AdditionalCosts() const { return _additionalCosts; }
    void SetAdditionalCosts(std::vector<TaskCost> costs) { _additionalCosts = std::move(costs); }

    static void DeclareFields(Engine::Fields<TaskCostModifierAreaComponentState>& f) {
        DeclareAreaStateFields(f);
        f.Add("_additionalCosts", &TaskCostModifierAreaComponentState::_additionalCosts);
    }

private:
    std::vector<TaskCost> _additionalCosts;
};

}  // namespace Tessel
