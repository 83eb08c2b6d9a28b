// HealthComponentStateType: whether a health record also takes damage from clicks.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class HealthComponentStateType : std::int32_t {
    BaseHealth = 0,
    DamagedByClick = 1,
};
static_assert(static_cast<std::int32_t>(HealthComponentStateType::BaseHealth) == 0);
static_assert(static_cast<std::int32_t>(HealthComponentStateType::DamagedByClick) == 1);
VELORA_ENUM_MEMBERS(HealthComponentStateType, BaseHealth, DamagedByClick)

}  // namespace Tessel
