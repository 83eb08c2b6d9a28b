// MusicSwitchType: how the audio manager changes from one music track to the next.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class MusicSwitchType : std::int32_t {
    // The new track starts at its volume at once.
    Immediate = 0,
    // The playing track fades out, then the new one fades in (linear, on real time).
    Fade = 1,
};
static_assert(static_cast<std::int32_t>(MusicSwitchType::Immediate) == 0);
static_assert(static_cast<std::int32_t>(MusicSwitchType::Fade) == 1);
VELORA_ENUM_MEMBERS(MusicSwitchType, Immediate, Fade)

}  // namespace Tessel
