// TaskCostModifierComponentEvent: the event class of task-cost modifier components (never dispatched).
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class TaskCostModifierComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TaskCostModifierComponentEventType : std::int32_t {
    TaskCostModified = 0,
};
static_assert(static_cast<std::int32_t>(TaskCostModifierComponentEventType::TaskCostModified) == 0);
VELORA_ENUM_MEMBERS(TaskCostModifierComponentEventType, TaskCostModified)

class TaskCostModifierComponentEvent final
    : public BaseEvent<TaskCostModifierComponentEventType, Engine::Ref<TaskCostModifierComponent>> {
public:
    TaskCostModifierComponentEvent(TaskCostModifierComponentEventType eventSubtype,
                                   Engine::Ref<TaskCostModifierComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
