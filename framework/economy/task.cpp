// Task: registration, the current costs with the cost bonuses and the availability test.
#include "framework/economy/task.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/level/level.h"
#include "framework/level/task_cost_reduce_bonus.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/task_cost_modifier_component.h"

// Works out what a task costs at this moment and whether that can be met. GetCurrentCosts
// multiplies the bonus modifiers, then refills one shared list from the base costs and the
// target's additional costs; IsTaskAvailable tests that list. ModifierOf remembers component
// lookups per object, so repeated queries stay cheap. The const methods write to mutable members
// without locking, so calls on one task must not overlap across threads.
VELORA_REGISTER_CLASS(Tessel::Task)

namespace Tessel {

namespace {
constexpr std::size_t kMinModifierMemoPruneSize = 256;
}  // namespace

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
        level->ForEachBonus<const TaskCostReduceBonus>([&](const TaskCostReduceBonus& bonus) {
            // Modifiers multiply: bonuses of 0.5 and 0.8 leave a factor of 0.4.
            if (bonus.IsTaskAffected(this)) costModifier *= bonus.CostModifier();
        });
    }
    _currentTaskCosts.clear();
    for (const TaskCost& cost : _taskCostsNew) AppendCost(cost, costModifier);
    if (targetLevelObject != nullptr) {
        if (const TaskCostModifierComponent* modifier = ModifierOf(targetLevelObject->GetGameObject())) {
            for (const TaskCost& cost : modifier->AdditionalTaskCosts()) AppendCost(cost, costModifier);
        }
    }
    return _currentTaskCosts;
}

const TaskCostModifierComponent* Task::ModifierOf(const Engine::GameObject& object) const {
    const std::int32_t id = object.GetInstanceID();
    const std::size_t count = object.ComponentCount();
    const Engine::Component* last = count > 0 ? &object.ComponentAt(count - 1) : nullptr;
    auto memo = _modifierByObject.find(id);
    if (memo != _modifierByObject.end()) {
        const ModifierMemo& known = memo->second;
        // The count alone is not enough: removing one of 3 components and appending another gives
        // 3 again, but with a different last one.
        if (known.object.Get() == &object && known.componentCount == count && known.last.Get() == last) {
            // A lookup that found nothing is remembered too.
            if (!known.found) return nullptr;
            // One on its way out may already count as destroyed: asked afresh below.
            const TaskCostModifierComponent* modifier = known.modifier.Get();
            if (modifier != nullptr && !modifier->IsBeingDestroyed()) return modifier;
        }
    } else if (_modifierByObject.size() >= std::max(_pruneModifiersAt, kMinModifierMemoPruneSize)) {
        // Runs only before a new id is added. If 200 entries survive, the next pruning waits for
        // 400; if 50 survive, the minimum of 256 applies instead of 100.
        std::erase_if(_modifierByObject, [](const auto& entry) { return !entry.second.object; });
        _pruneModifiersAt = 2 * _modifierByObject.size();
    }
    const auto* modifier = object.GetComponent<TaskCostModifierComponent>();
    _modifierByObject[id] =
        ModifierMemo{Engine::Ref<const Engine::GameObject>(&object), Engine::Ref<const Engine::Component>(last), count,
                     modifier != nullptr, Engine::Ref<const TaskCostModifierComponent>(modifier)};
    return modifier;
}

bool Task::IsTaskAvailable(const LevelObject* targetLevelObject) const {
    // This refers to the shared list, so nothing may ask this task for costs again during the
    // walk.
    const std::vector<TaskCost>& costs = GetCurrentCosts(targetLevelObject);
    return std::all_of(costs.begin(), costs.end(), [](const TaskCost& cost) { return cost.IsAvailable(); });
}

}  // namespace Tessel
