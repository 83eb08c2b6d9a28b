// TriggerWithLevelObjectType: which level objects' events a trigger with level object counts.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class TriggerWithLevelObjectType : std::int32_t {
    // Events of every level object.
    Any = 0,
    // Events of the level object that owns the handler (GetHandler(levelObject)).
    TriggerOwner = 1,
    // Events of level objects sharing at least one tag with the trigger's tags.
    LevelObjectWithTags = 2,
};
VELORA_ENUM_MEMBERS(TriggerWithLevelObjectType, Any, TriggerOwner, LevelObjectWithTags)

}  // namespace Tessel
