// AbstractAreaComponentStateType: which objects an area component's record acts on, relative to its areas.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class AbstractAreaComponentStateType : std::int32_t {
    AllObjectsInArea = 0,
    AllObjectsOutsideArea = 1,
    AllObjects = 2,
};
static_assert(static_cast<std::int32_t>(AbstractAreaComponentStateType::AllObjectsInArea) == 0);
static_assert(static_cast<std::int32_t>(AbstractAreaComponentStateType::AllObjectsOutsideArea) == 1);
static_assert(static_cast<std::int32_t>(AbstractAreaComponentStateType::AllObjects) == 2);
VELORA_ENUM_MEMBERS(AbstractAreaComponentStateType, AllObjectsInArea, AllObjectsOutsideArea, AllObjects)

}  // namespace Tessel
