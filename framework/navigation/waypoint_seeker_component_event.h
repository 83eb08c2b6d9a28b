// WaypointSeekerComponentEvent: the event class of waypoint seekers (declared for triggers; never dispatched).
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class WaypointSeekerComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class WaypointSeekerComponentEventType : std::int32_t {
    WaypointFound = 0,
};
static_assert(static_cast<std::int32_t>(WaypointSeekerComponentEventType::WaypointFound) == 0);
VELORA_ENUM_MEMBERS(WaypointSeekerComponentEventType, WaypointFound)

class WaypointSeekerComponentEvent final
    : public BaseEvent<WaypointSeekerComponentEventType, Engine::Ref<WaypointSeekerComponent>> {
public:
    WaypointSeekerComponentEvent(WaypointSeekerComponentEventType eventSubtype,
                                 Engine::Ref<WaypointSeekerComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
