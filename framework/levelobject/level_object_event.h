// LevelObjectEvent: announces that a level object was enabled or disabled, changed state or ended an animation.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class LevelObject;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LevelObjectEventType : std::int32_t {
    Enabled = 0,
    Disabled = 1,
    StateChanged = 2,
    AnimationEnd = 3,
};
static_assert(static_cast<std::int32_t>(LevelObjectEventType::Enabled) == 0);
static_assert(static_cast<std::int32_t>(LevelObjectEventType::Disabled) == 1);
static_assert(static_cast<std::int32_t>(LevelObjectEventType::StateChanged) == 2);
static_assert(static_cast<std::int32_t>(LevelObjectEventType::AnimationEnd) == 3);
VELORA_ENUM_MEMBERS(LevelObjectEventType, Enabled, Disabled, StateChanged, AnimationEnd)

class LevelObjectEvent final : public BaseEvent<LevelObjectEventType, Engine::Ref<LevelObject>> {
public:
    LevelObjectEvent(LevelObjectEventType eventSubtype, Engine::Ref<LevelObject> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
