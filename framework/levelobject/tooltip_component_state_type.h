// TooltipComponentStateType: the one kind of tooltip records.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class TooltipComponentStateType : std::int32_t {
    Basic = 0,
};
static_assert(static_cast<std::int32_t>(TooltipComponentStateType::Basic) == 0);
VELORA_ENUM_MEMBERS(TooltipComponentStateType, Basic)

}  // namespace Tessel
