// TaskTrigger: the task list test combined with the target selection, and its handler.
#include "framework/economy/task_trigger.h"

#include "framework/core/not_implemented_error.h"

namespace Tessel {

// Narrows a level object trigger to the listed tasks: an event must pass the task list before the
// base conditions are asked. The handler keeps no list of its own and puts each question to its
// trigger.
bool TaskTriggerHandler::ContainsTask(const Task* task) const {
    const auto* trigger = dynamic_cast<const TaskTrigger*>(GetTrigger());
    return trigger != nullptr && trigger->ContainsTask(task);
}

std::unique_ptr<ITriggerHandler> TaskTrigger::GetHandler() const {
    // No level object is given here, so a trigger tied to its owner throws instead of making a
    // handler bound to nothing.
    if (_targetType == TriggerWithLevelObjectType::TriggerOwner) throw NotImplementedError(kOwnerHandlerMessage);
    return std::make_unique<TaskTriggerHandler>(_neededCount, _eventType, this);
}

std::unique_ptr<ITriggerHandler> TaskTrigger::GetHandler(LevelObject& levelObject) const {
    return std::make_unique<TaskTriggerHandler>(_neededCount, _eventType, this, &levelObject);
}

bool TaskTrigger::EventFitsConditions(const TaskInQueueEvent& triggerEvent, const Handler& triggerHandler) const {
    const TaskInQueue* taskInQueue = triggerEvent.Target();
    // The null test must come before Task() is called, and an empty list would accept even an
    // event without a queued task.
    if (taskInQueue == nullptr || !ContainsTask(taskInQueue->Task())) return false;
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

LevelObject* TaskTrigger::GetEventLevelObject(const TaskInQueueEvent& triggerEvent) const {
    const TaskInQueue* taskInQueue = triggerEvent.Target();
    return taskInQueue != nullptr ? taskInQueue->Target() : nullptr;
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::TaskTrigger)
