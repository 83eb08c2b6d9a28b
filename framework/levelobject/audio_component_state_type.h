// AudioComponentStateType: the one kind of audio record.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class AudioComponentStateType : std::int32_t {
    Base = 0,
};
static_assert(static_cast<std::int32_t>(AudioComponentStateType::Base) == 0);
VELORA_ENUM_MEMBERS(AudioComponentStateType, Base)

}  // namespace Tessel
