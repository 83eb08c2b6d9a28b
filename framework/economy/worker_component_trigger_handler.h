// WorkerComponentTriggerHandler: the worker trigger's handler, which also catches a task change made before
// it started.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/trigger_with_level_object_handler.h"
#include "framework/economy/worker_component_event.h"

namespace Tessel {

class LevelObject;
class WorkerComponent;

// Counts like the general handler with level object. Starting also waits, on the level object, until the end of
// that frame and then counts once if the trigger's check without an event holds (a task received, or taken
// away, before the handler started). Stopping drops a check still waiting.
class WorkerComponentTriggerHandler final
    : public TriggerWithLevelObjectHandler<WorkerComponentEvent, WorkerComponentEventType,
                                           Engine::Ref<WorkerComponent>> {
public:
    using Base =
        TriggerWithLevelObjectHandler<WorkerComponentEvent, WorkerComponentEventType, Engine::Ref<WorkerComponent>>;

    WorkerComponentTriggerHandler(std::int32_t neededCount, WorkerComponentEventType eventType,
                                  const TriggerType* trigger, LevelObject* levelObject);
    ~WorkerComponentTriggerHandler() override;
    WorkerComponentTriggerHandler(const WorkerComponentTriggerHandler&) = delete;
    WorkerComponentTriggerHandler& operator=(const WorkerComponentTriggerHandler&) = delete;

    // The worker component of the handler's level object, or null.
    [[nodiscard]] WorkerComponent* Target() const { return _target.Get(); }

    void Start() override;
    void Stop() override;

private:
    Engine::Routine DelayedCheck();
    void StopDelayedCheck();

    Engine::Ref<WorkerComponent> _target;
    Engine::RoutineHandle _delayedCheck;
};

}  // namespace Tessel
