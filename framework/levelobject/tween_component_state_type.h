// TweenComponentStateType: the one kind of tween records.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class TweenComponentStateType : std::int32_t {
    Base = 0,
};
static_assert(static_cast<std::int32_t>(TweenComponentStateType::Base) == 0);
VELORA_ENUM_MEMBERS(TweenComponentStateType, Base)

}  // namespace Tessel
