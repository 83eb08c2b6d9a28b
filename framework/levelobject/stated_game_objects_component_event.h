// StatedGameObjectsComponentEvent: the event class of stated game-object components (never dispatched).
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class StatedGameObjectsComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class StatedGameObjectsComponentEventType : std::int32_t {
    None = 1,
};
static_assert(static_cast<std::int32_t>(StatedGameObjectsComponentEventType::None) == 1);
VELORA_ENUM_MEMBERS(StatedGameObjectsComponentEventType, None)

class StatedGameObjectsComponentEvent final
    : public BaseEvent<StatedGameObjectsComponentEventType, Engine::Ref<StatedGameObjectsComponent>> {
public:
    // Built empty and filled in by Init, unlike the other event classes.
    StatedGameObjectsComponentEvent() = default;

    void Init(StatedGameObjectsComponentEventType eventSubtype, Engine::Ref<StatedGameObjectsComponent> target) {
        Assign(eventSubtype, std::move(target));
    }
};

}  // namespace Tessel
