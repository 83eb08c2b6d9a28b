// TaskCostModifierComponent: registration and Modify.
#include "framework/levelobject/task_cost_modifier_component.h"

namespace Tessel {

// Registers the component and appends costs to its list without merging, so passing one cost twice
// stores it twice.
VELORA_REGISTER_CLASS(TaskCostModifierComponent)

void TaskCostModifierComponent::Modify(const std::vector<TaskCost>& costs) {
    _additionalTaskCosts.insert(_additionalTaskCosts.end(), costs.begin(), costs.end());
}

}  // namespace Tessel
