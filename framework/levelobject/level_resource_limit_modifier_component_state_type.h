// LevelResourceLimitModifierComponentStateType: whether a stock-limit raise outlives the state that made it.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class LevelResourceLimitModifierComponentStateType : std::int32_t {
    // The raise stays after the state is left (and is made again at each activation).
    Permanent = 0,
    // The raise is taken back when the state is left.
    OnlyWhenActive = 1,
};
static_assert(static_cast<std::int32_t>(LevelResourceLimitModifierComponentStateType::Permanent) == 0);
static_assert(static_cast<std::int32_t>(LevelResourceLimitModifierComponentStateType::OnlyWhenActive) == 1);
VELORA_ENUM_MEMBERS(LevelResourceLimitModifierComponentStateType, Permanent, OnlyWhenActive)

}  // namespace Tessel
