// WorkerComponentTrigger and its handler: task filter, delayed check, registration.
#include "framework/economy/worker_component_trigger.h"

#include <algorithm>

#include "framework/economy/task_in_queue.h"
#include "framework/economy/worker_component_trigger_handler.h"
#include "framework/levelobject/level_object.h"

// Filters worker events by task and lets a handler count the matches, including a change made
// before the handler started. An event passes the task list first and then the base class's
// selection. For the earlier change, Start schedules DelayedCheck on the level object, and at the
// end of the frame that routine asks the overload without an event, which looks only at whether
// the worker holds a task now.
VELORA_REGISTER_CLASS(Tessel::WorkerComponentTrigger)

namespace Tessel {

std::unique_ptr<ITriggerHandler> WorkerComponentTrigger::GetHandler() const {
    // This overload has no owner to bind, which TriggerOwner would need.
    if (_targetType == TriggerWithLevelObjectType::TriggerOwner) throw NotImplementedError(kOwnerHandlerMessage);
    return std::make_unique<WorkerComponentTriggerHandler>(_neededCount, _eventType, this, nullptr);
}

std::unique_ptr<ITriggerHandler> WorkerComponentTrigger::GetHandler(LevelObject& levelObject) const {
    return std::make_unique<WorkerComponentTriggerHandler>(_neededCount, _eventType, this, &levelObject);
}

bool WorkerComponentTrigger::EventFitsConditions(const WorkerComponentEvent& triggerEvent,
                                                 const Handler& triggerHandler) const {
    if (!_possibleTasks.empty()) {
        const WorkerComponent* worker = triggerEvent.Target().Get();
        const TaskInQueue* task = worker != nullptr ? worker->CurrentTask() : nullptr;
        const Task* asset = task != nullptr ? task->Task() : nullptr;
        // Compares asset identity: with A and B listed, a worker on C or without a task is
        // refused. This also works for TaskComplete and TaskCancelled, because CompleteTask and
        // CancelTask send them before forgetting the task.
        if (asset == nullptr || std::none_of(_possibleTasks.begin(), _possibleTasks.end(),
                                             [asset](const Engine::Ref<Task>& t) { return t.Get() == asset; })) {
            return false;
        }
    }
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

bool WorkerComponentTrigger::EventFitsConditions(const Handler& triggerHandler) const {
    const auto* handler = dynamic_cast<const WorkerComponentTriggerHandler*>(&triggerHandler);
    const WorkerComponent* worker = handler != nullptr ? handler->Target() : nullptr;
    if (worker == nullptr) return false;
    // Only these two can be read from whether a task is held; an arrival or a completion leaves no
    // such trace.
    switch (_eventType) {
        case WorkerComponentEventType::TaskRecieved:
            return worker->CurrentTask() != nullptr;
        case WorkerComponentEventType::TaskCancelled:
            return worker->CurrentTask() == nullptr;
        default:
            return false;
    }
}

// ---- Handler ----

WorkerComponentTriggerHandler::WorkerComponentTriggerHandler(std::int32_t neededCount,
                                                             WorkerComponentEventType eventType,
                                                             const TriggerType* trigger, LevelObject* levelObject)
    : Base(neededCount, eventType, trigger, levelObject) {
    if (levelObject != nullptr) _target = levelObject->GetGameObject().GetComponent<WorkerComponent>();
}

// A waiting routine would otherwise resume on a destroyed handler.
WorkerComponentTriggerHandler::~WorkerComponentTriggerHandler() { StopDelayedCheck(); }

void WorkerComponentTriggerHandler::Start() {
    Base::Start();
    // A second Start replaces the check still waiting, so the same task change is not counted by
    // two routines.
    StopDelayedCheck();
    if (LevelObject* levelObject = TargetLevelObject()) _delayedCheck = levelObject->StartRoutine(DelayedCheck());
}

void WorkerComponentTriggerHandler::Stop() {
    Base::Stop();
    StopDelayedCheck();
}

void WorkerComponentTriggerHandler::StopDelayedCheck() {
    if (!_delayedCheck) return;
    if (LevelObject* levelObject = TargetLevelObject()) levelObject->StopRoutine(_delayedCheck);
    _delayedCheck = {};
}

Engine::Routine WorkerComponentTriggerHandler::DelayedCheck() {
    co_await Engine::WaitForEndOfFrame{};
    // Cleared before counting because this routine is already running: if IncreaseCount leads to
    // Stop, StopDelayedCheck finds no handle and does not stop the routine it is called from.
    _delayedCheck = {};
    const auto* trigger = dynamic_cast<const WorkerComponentTrigger*>(GetTrigger());
    if (trigger != nullptr && trigger->EventFitsConditions(*this)) IncreaseCount();
}

}  // namespace Tessel
