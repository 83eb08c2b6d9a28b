// TaskCostModifierAreaComponentEvent: announces that a task-cost modifier area changed the costs of the objects in it.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class TaskCostModifierAreaComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TaskCostModifierAreaComponentEventType : std::int32_t {
    Modified = 0,
};
static_assert(static_cast<std::int32_t>(TaskCostModifierAreaComponentEventType::Modified) == 0);
VELORA_ENUM_MEMBERS(TaskCostModifierAreaComponentEventType, Modified)

class TaskCostModifierAreaComponentEvent final
    : public BaseEvent<TaskCostModifierAreaComponentEventType, Engine::Ref<TaskCostModifierAreaComponent>> {
public:
    TaskCostModifierAreaComponentEvent(TaskCostModifierAreaComponentEventType eventSubtype,
                                       Engine::Ref<TaskCostModifierAreaComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
