// TaskTriggerHandler: the general handler with level object of a TaskTrigger.
#pragma once

#include <cstdint>

#include "framework/core/trigger_with_level_object_handler.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"

namespace Tessel {

class Task;
class TaskTrigger;

// Counts like the general handler (bound to a level object when made by GetHandler(levelObject)).
class TaskTriggerHandler final
    : public TriggerWithLevelObjectHandler<TaskInQueueEvent, TaskManagerEventType, TaskInQueue*> {
public:
    using Base = TriggerWithLevelObjectHandler<TaskInQueueEvent, TaskManagerEventType, TaskInQueue*>;
    using Base::Base;

    // Asks the trigger (false once the trigger asset is gone).
    [[nodiscard]] bool ContainsTask(const Task* task) const;
};

}  // namespace Tessel
