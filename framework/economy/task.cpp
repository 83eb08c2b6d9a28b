// Task: registration, the current costs with the cost bonuses and the availability test.
#include "framework/economy/task.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/level/level.h"
#include "framework/level/task_cost_reduce_bonus.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/task_cost_modifier_component.h"

VELORA_REGISTER_CLASS(Tessel::Task)

namespace Tessel {

void Task::AppendCost(const TaskCost& cost, float costModifier) const {
    if (cost.Resource() == nullptr) {
        if (!_missingKindReported) {
            _missingKindReported = true;
            Engine::Log::Error("Task cost without a resource in task " + Name() + "; the cost is skipped", this);
        }
        return;
    }
    _currentTaskCosts.emplace_back(cost, costModifier);
}

const std::vector<TaskCost>& Task::GetCurrentCosts(const LevelObject* targetLevelObject) const {
    float costModifier = 1.0f;
    if (const Level* level = Level::Instance()) {
        for (const TaskCostReduceBonus* bonus : level->GetBonuses<TaskCostReduceBonus>()) {
            if (bonus->IsTaskAffected(this)) costModifier *= bonus->CostModifier();
        }
    }
    _currentTaskCosts.clear();
    for (const TaskCost& cost : _taskCostsNew) AppendCost(cost, costModifier);
    if (targetLevelObject != nullptr) {
        const auto* modifier = targetLevelObject->GetGameObject().GetComponent<TaskCostModifierComponent>();
        if (modifier != nullptr) {
            for (const TaskCost& cost : modifier->AdditionalTaskCosts()) AppendCost(cost, costModifier);
        }
    }
    return _currentTaskCosts;
}

bool Task::IsTaskAvailable(const LevelObject* targetLevelObject) const {
    const std::vector<TaskCost>& costs = GetCurrentCosts(targetLevelObject);
    return std::all_of(costs.begin(), costs.end(), [](const TaskCost& cost) { return cost.IsAvailable(); });
}

}  // namespace Tessel
