// TaskTrigger: the task list test combined with the target selection.
#include "framework/economy/task_trigger.h"

namespace Tessel {

bool TaskTrigger::EventFitsConditions(const TaskInQueueEvent& triggerEvent, const Handler& triggerHandler) const {
    const TaskInQueue* taskInQueue = triggerEvent.Target();
    if (taskInQueue == nullptr) return false;
    if (!_possibleTasks.empty() && !ContainsTask(taskInQueue->Task())) return false;
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

LevelObject* TaskTrigger::GetEventLevelObject(const TaskInQueueEvent& triggerEvent) const {
    const TaskInQueue* taskInQueue = triggerEvent.Target();
    return taskInQueue != nullptr ? taskInQueue->Target() : nullptr;
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::TaskTrigger)
