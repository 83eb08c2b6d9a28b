// StartGameButtonEvent: announces a click on the level's start button.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {
class LevelObject;
}  // namespace Tessel

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class StartGameButtonEventType : std::int32_t {
    ClickToStart = 0,
};
static_assert(static_cast<std::int32_t>(StartGameButtonEventType::ClickToStart) == 0);
VELORA_ENUM_MEMBERS(StartGameButtonEventType, ClickToStart)

// The target always stays empty.
class StartGameButtonEvent final
    : public Tessel::BaseEvent<StartGameButtonEventType, Engine::Ref<Tessel::LevelObject>> {
public:
    explicit StartGameButtonEvent(StartGameButtonEventType eventSubtype) : BaseEvent(eventSubtype, {}) {}
};

}  // namespace Velora
