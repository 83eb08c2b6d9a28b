// UIElementsPositionsComponentStateType: the one kind of interface-element position records.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class UIElementsPositionsComponentStateType : std::int32_t {
    Basic = 0,
};
static_assert(static_cast<std::int32_t>(UIElementsPositionsComponentStateType::Basic) == 0);
VELORA_ENUM_MEMBERS(UIElementsPositionsComponentStateType, Basic)

}  // namespace Tessel
