// Task: an orderable job on a level object, an authored asset offered by the object's states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/task_cost.h"
#include "framework/localization/localization_key.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Tessel {

class LevelObject;
class TaskCostModifierComponent;

// Where the work of a queued task is done. Values are stored in authored data: never renumber them.
enum class TaskTargetType : std::int32_t {
    // The object on which the task was ordered (the initiator).
    TaskInitiator = 0,
    // The level object that the level finds for the task's target tags.
    LevelObjectWithTags = 1,
    // The initiator as well; a follow-up task is queued with the initiator of the task it follows.
    PreviousTaskTarget = 2,
};
static_assert(static_cast<std::int32_t>(TaskTargetType::TaskInitiator) == 0);
static_assert(static_cast<std::int32_t>(TaskTargetType::LevelObjectWithTags) == 1);
static_assert(static_cast<std::int32_t>(TaskTargetType::PreviousTaskTarget) == 2);
VELORA_ENUM_MEMBERS(TaskTargetType, TaskInitiator, LevelObjectWithTags, PreviousTaskTarget)

// Authored fields, in order: `_taskDescription` (localization key of the tooltip text; may be empty, then
// displays use the asset name), `_taskCostsNew` (base costs: resources to pay and workers to employ),
// `_nextTask` (queued when this one completes; may be absent), `_targetType`, `_targetTags` (for
// LevelObjectWithTags), and the object picker's `_targetPrefabId` and `_targetInstanceId` (authoring data,
// never read at run time).
class Task : public Engine::Asset {
    VELORA_CLASS(Task, Engine::Asset)

public:
    static void DeclareFields(Engine::Fields<Task>& f) {
        f.Add("_taskDescription", &Task::_taskDescription)
            .Add("_taskCostsNew", &Task::_taskCostsNew)
            .Add("_nextTask", &Task::_nextTask)
            .Add("_targetType", &Task::_targetType)
            .Add("_targetTags", &Task::_targetTags)
            .Add("_targetPrefabId", &Task::_targetPrefabId)
            .Add("_targetInstanceId", &Task::_targetInstanceId);
    }

    [[nodiscard]] const std::vector<TaskCost>& TaskCostsNew() const { return _taskCostsNew; }
    void SetTaskCostsNew(std::vector<TaskCost> costs) { _taskCostsNew = std::move(costs); }
    [[nodiscard]] TaskTargetType TargetType() const { return _targetType; }
    void SetTargetType(TaskTargetType targetType) { _targetType = targetType; }
    [[nodiscard]] const Tessel::TagCollection& TargetTags() const { return _targetTags; }
    void SetTargetTags(Tessel::TagCollection tags) { _targetTags = std::move(tags); }
    // The localization key of the task's text (empty when the task has none).
    [[nodiscard]] const std::string& TaskDescription() const { return _taskDescription.Key(); }
    void SetTaskDescription(std::string key) { _taskDescription = LocalizationKey(std::move(key)); }
    [[nodiscard]] const Task* NextTask() const { return _nextTask.Get(); }
    void SetNextTask(Task* task) { _nextTask = task; }
    [[nodiscard]] std::int32_t TargetPrefabId() const { return _targetPrefabId; }
    [[nodiscard]] std::int32_t TargetInstanceId() const { return _targetInstanceId; }

    // The costs of ordering this task on `targetLevelObject` (may be null) now: every base cost, then every
    // additional cost of the object's TaskCostModifierComponent in its current state, each multiplied by the
    // product of the cost modifiers of the active TaskCostReduceBonus bonuses that list this task (worker
    // costs too; see TaskCost's rounding). Costs without a kind are left out (logged once per task).
    //
    // The returned list is one list reused by every call of this task: it is overwritten by the next call.
    // Its records are new at every call, so copies taken from it stay valid.
    [[nodiscard]] const std::vector<TaskCost>& GetCurrentCosts(const LevelObject* targetLevelObject) const;
    // Whether every cost of GetCurrentCosts(targetLevelObject) is available (an empty list is).
    [[nodiscard]] bool IsTaskAvailable(const LevelObject* targetLevelObject) const;

private:
    // What GetComponent<TaskCostModifierComponent>() found on an object, with the object's component list
    // as it was then: components are only ever appended or taken out, so the same count ending in the same
    // live component means the list has not changed since.
    struct ModifierMemo {
        Engine::Ref<const Engine::GameObject> object;
        Engine::Ref<const Engine::Component> last;
        std::size_t componentCount = 0;
        bool found = false;
        Engine::Ref<const TaskCostModifierComponent> modifier;
    };

    void AppendCost(const TaskCost& cost, float costModifier) const;
    // The object's first TaskCostModifierComponent that is not destroyed (as GetComponent), remembered per
    // object while its component list stays the same.
    const TaskCostModifierComponent* ModifierOf(const Engine::GameObject& object) const;

    LocalizationKey _taskDescription;
    std::vector<TaskCost> _taskCostsNew;
    Engine::Ref<Task> _nextTask;
    TaskTargetType _targetType = TaskTargetType::TaskInitiator;
    Tessel::TagCollection _targetTags;
    std::int32_t _targetPrefabId = 0;
    std::int32_t _targetInstanceId = 0;

    mutable std::vector<TaskCost> _currentTaskCosts;
    mutable bool _missingKindReported = false;
    // By object instance id (never reused in a run); entries of gone objects are pruned as the map grows.
    mutable std::unordered_map<std::int32_t, ModifierMemo> _modifierByObject;
    mutable std::size_t _pruneModifiersAt = 0;
};

}  // namespace Tessel
