// WorkerComponentEvent: announces what happens to a worker's task: received, started, complete, cancelled.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class WorkerComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class WorkerComponentEventType : std::int32_t {
    TaskRecieved = 0,
    TaskStarted = 1,
    TaskComplete = 2,
    TaskCancelled = 3,
};
static_assert(static_cast<std::int32_t>(WorkerComponentEventType::TaskRecieved) == 0);
static_assert(static_cast<std::int32_t>(WorkerComponentEventType::TaskStarted) == 1);
static_assert(static_cast<std::int32_t>(WorkerComponentEventType::TaskComplete) == 2);
static_assert(static_cast<std::int32_t>(WorkerComponentEventType::TaskCancelled) == 3);
VELORA_ENUM_MEMBERS(WorkerComponentEventType, TaskRecieved, TaskStarted, TaskComplete, TaskCancelled)

class WorkerComponentEvent final : public BaseEvent<WorkerComponentEventType, Engine::Ref<WorkerComponent>> {
public:
    WorkerComponentEvent(WorkerComponentEventType eventSubtype, Engine::Ref<WorkerComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
