// WorkerComponentTrigger: counts worker events of the listed tasks for the level objects it selects.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/economy/task.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_component_event.h"

namespace Tessel {

// `_possibleTasks`: the tasks whose worker events count; an empty list counts every task. The level object of
// an event is the worker's. Handlers are WorkerComponentTriggerHandlers.
class WorkerComponentTrigger final
    : public TriggerWithLevelObject<WorkerComponentEvent, WorkerComponentEventType, Engine::Ref<WorkerComponent>> {
public:
    using Base = TriggerWithLevelObject<WorkerComponentEvent, WorkerComponentEventType, Engine::Ref<WorkerComponent>>;
    VELORA_CLASS(WorkerComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<WorkerComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_possibleTasks", &WorkerComponentTrigger::_possibleTasks);
    }

    [[nodiscard]] const std::vector<Engine::Ref<Task>>& PossibleTasks() const { return _possibleTasks; }
    void SetPossibleTasks(std::vector<Engine::Ref<Task>> tasks) { _possibleTasks = std::move(tasks); }

    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler(LevelObject& levelObject) const override;

    // The worker's current task is one of the listed tasks (any task for an empty list), and the selection.
    [[nodiscard]] bool EventFitsConditions(const WorkerComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    // The check without an event (a handler's delayed check): for TaskRecieved whether the handler's worker
    // has a task, for TaskCancelled whether it has none; false otherwise or without a worker.
    [[nodiscard]] bool EventFitsConditions(const Handler& triggerHandler) const;
    [[nodiscard]] LevelObject* GetEventLevelObject(const WorkerComponentEvent& triggerEvent) const override {
        const WorkerComponent* worker = triggerEvent.Target().Get();
        return worker != nullptr ? worker->GetLevelObject() : nullptr;
    }

private:
    std::vector<Engine::Ref<Task>> _possibleTasks;
};

}  // namespace Tessel
