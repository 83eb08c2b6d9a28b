// TaskInQueueEvent: announces the life of a queued task: queued, started, complete, cancelled.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Tessel {

class TaskInQueue;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TaskManagerEventType : std::int32_t {
    TaskQueued = 0,
    TaskComplete = 1,
    TaskCancelled = 2,
    TaskStarted = 3,
};
static_assert(static_cast<std::int32_t>(TaskManagerEventType::TaskQueued) == 0);
static_assert(static_cast<std::int32_t>(TaskManagerEventType::TaskComplete) == 1);
static_assert(static_cast<std::int32_t>(TaskManagerEventType::TaskCancelled) == 2);
static_assert(static_cast<std::int32_t>(TaskManagerEventType::TaskStarted) == 3);
VELORA_ENUM_MEMBERS(TaskManagerEventType, TaskQueued, TaskComplete, TaskCancelled, TaskStarted)

// The target is not owned by the event: the dispatcher keeps the TaskInQueue alive during delivery.
class TaskInQueueEvent final : public BaseEvent<TaskManagerEventType, TaskInQueue*> {
public:
    TaskInQueueEvent(TaskManagerEventType eventSubtype, TaskInQueue* target) : BaseEvent(eventSubtype, target) {}
};

}  // namespace Tessel
