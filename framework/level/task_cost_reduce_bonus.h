// TaskCostReduceBonus: multiplies the costs of some tasks while active.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/economy/task.h"
#include "framework/level/bonus.h"

namespace Tessel {

// Authored fields after the bonus's own: `_costModifier` and `_affectedTasks`. Task::GetCurrentCosts multiplies
// every cost of a listed task by the product of the modifiers of the active bonuses of this class listing it.
class TaskCostReduceBonus : public Bonus {
    VELORA_CLASS(TaskCostReduceBonus, Bonus)

public:
    static void DeclareFields(Engine::Fields<TaskCostReduceBonus>& f) {
        f.Add("_costModifier", &TaskCostReduceBonus::_costModifier)
            .Add("_affectedTasks", &TaskCostReduceBonus::_affectedTasks);
    }

    [[nodiscard]] float CostModifier() const { return _costModifier; }
    void SetCostModifier(float modifier) { _costModifier = modifier; }
    [[nodiscard]] const std::vector<Engine::Ref<Task>>& AffectedTasks() const { return _affectedTasks; }
    void SetAffectedTasks(std::vector<Engine::Ref<Task>> tasks) { _affectedTasks = std::move(tasks); }

    // List membership.
    [[nodiscard]] bool IsTaskAffected(const Task* task) const {
        return task != nullptr && std::any_of(_affectedTasks.begin(), _affectedTasks.end(),
                                              [task](const Engine::Ref<Task>& entry) { return entry == task; });
    }

private:
    float _costModifier = 1.0f;
    std::vector<Engine::Ref<Task>> _affectedTasks;
};

}  // namespace Tessel
