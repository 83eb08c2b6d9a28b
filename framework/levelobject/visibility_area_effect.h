// VisibilityAreaEffect: whether a visibility area shows or hides the objects inside it.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class VisibilityAreaEffect : std::int32_t {
    Show = 0,
    Hide = 1,
};
static_assert(static_cast<std::int32_t>(VisibilityAreaEffect::Show) == 0);
static_assert(static_cast<std::int32_t>(VisibilityAreaEffect::Hide) == 1);
VELORA_ENUM_MEMBERS(VisibilityAreaEffect, Show, Hide)

}  // namespace Tessel
