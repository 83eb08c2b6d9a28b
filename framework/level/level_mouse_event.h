// LevelMouseEvent: announces the pointer entering, leaving, pressing and releasing a level mouse handler.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class IOnLevelMouseHandler;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LevelMouseEventType : std::int32_t {
    MouseOver = 0,
    MouseOut = 1,
    MouseDown = 2,
    MouseUp = 3,
};
static_assert(static_cast<std::int32_t>(LevelMouseEventType::MouseOver) == 0);
static_assert(static_cast<std::int32_t>(LevelMouseEventType::MouseOut) == 1);
static_assert(static_cast<std::int32_t>(LevelMouseEventType::MouseDown) == 2);
static_assert(static_cast<std::int32_t>(LevelMouseEventType::MouseUp) == 3);
VELORA_ENUM_MEMBERS(LevelMouseEventType, MouseOver, MouseOut, MouseDown, MouseUp)

class LevelMouseEvent final : public BaseEvent<LevelMouseEventType, Engine::Ref<IOnLevelMouseHandler>> {
public:
    LevelMouseEvent(LevelMouseEventType eventSubtype, Engine::Ref<IOnLevelMouseHandler> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
