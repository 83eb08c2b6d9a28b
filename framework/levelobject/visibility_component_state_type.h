// VisibilityComponentStateType: how a visibility record decides from the areas that contain the object.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class VisibilityComponentStateType : std::int32_t {
    HiddenIfFullyInInvisibleAreas = 0,
};
static_assert(static_cast<std::int32_t>(VisibilityComponentStateType::HiddenIfFullyInInvisibleAreas) == 0);
VELORA_ENUM_MEMBERS(VisibilityComponentStateType, HiddenIfFullyInInvisibleAreas)

}  // namespace Tessel
