// StatedGameObjectsComponentStateType: the one kind of decoration records.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class StatedGameObjectsComponentStateType : std::int32_t {
    Idle = 0,
};
static_assert(static_cast<std::int32_t>(StatedGameObjectsComponentStateType::Idle) == 0);
VELORA_ENUM_MEMBERS(StatedGameObjectsComponentStateType, Idle)

}  // namespace Tessel
