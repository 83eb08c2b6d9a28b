// BonusActivatorComponentStateType: what a bonus activator does with its bonuses when its state is left.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class BonusActivatorComponentStateType : std::int32_t {
    // The bonuses run on until they end by themselves.
    OnlyActivate = 0,
    // The bonuses the component activated end with the state.
    DeactivateWithComponent = 1,
};
static_assert(static_cast<std::int32_t>(BonusActivatorComponentStateType::OnlyActivate) == 0);
static_assert(static_cast<std::int32_t>(BonusActivatorComponentStateType::DeactivateWithComponent) == 1);
VELORA_ENUM_MEMBERS(BonusActivatorComponentStateType, OnlyActivate, DeactivateWithComponent)

}  // namespace Tessel
