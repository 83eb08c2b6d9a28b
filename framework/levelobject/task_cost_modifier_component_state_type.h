// TaskCostModifierComponentStateType: the one kind of task-cost modifier record.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class TaskCostModifierComponentStateType : std::int32_t {
    Base = 0,
};
static_assert(static_cast<std::int32_t>(TaskCostModifierComponentStateType::Base) == 0);
VELORA_ENUM_MEMBERS(TaskCostModifierComponentStateType, Base)

}  // namespace Tessel
