// TaskTrigger: counts events of queued tasks of the listed kinds on the level objects it selects.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/task_trigger_handler.h"

namespace Tessel {

// `_possibleTasks`: the tasks that count; an empty list counts every task. The level object of an event is
// the queued task's target. Both GetHandler forms make a TaskTriggerHandler (an owner-bound trigger still
// needs GetHandler(levelObject)).
class TaskTrigger final : public TriggerWithLevelObject<TaskInQueueEvent, TaskManagerEventType, TaskInQueue*> {
public:
    using Base = TriggerWithLevelObject<TaskInQueueEvent, TaskManagerEventType, TaskInQueue*>;
    VELORA_CLASS(TaskTrigger, Base)

public:
    [[nodiscard]] const std::vector<Engine::Ref<Task>>& PossibleTasks() const { return _possibleTasks; }
    void SetPossibleTasks(std::vector<Engine::Ref<Task>> tasks) { _possibleTasks = std::move(tasks); }

    // Whether `task` counts: every task when the list is empty, else the listed ones.
    [[nodiscard]] bool ContainsTask(const Task* task) const {
        if (_possibleTasks.empty()) return true;
        return task != nullptr && std::any_of(_possibleTasks.begin(), _possibleTasks.end(),
                                              [task](const Engine::Ref<Task>& entry) { return entry == task; });
    }

    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler(LevelObject& levelObject) const override;

    [[nodiscard]] bool EventFitsConditions(const TaskInQueueEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    [[nodiscard]] LevelObject* GetEventLevelObject(const TaskInQueueEvent& triggerEvent) const override;

    static void DeclareFields(Engine::Fields<TaskTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_possibleTasks", &TaskTrigger::_possibleTasks);
    }

private:
    std::vector<Engine::Ref<Task>> _possibleTasks;
};

}  // namespace Tessel
