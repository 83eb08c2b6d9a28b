// NoResourceEvent: asks the resource indicators to blink for a missing resource, or to stop.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {
class Resource;
}  // namespace Tessel

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class NoResourceEventType : std::int32_t {
    NO_RESOURCE = 0,
    STOP_BLINK = 1,
};
static_assert(static_cast<std::int32_t>(NoResourceEventType::NO_RESOURCE) == 0);
static_assert(static_cast<std::int32_t>(NoResourceEventType::STOP_BLINK) == 1);
VELORA_ENUM_MEMBERS(NoResourceEventType, NO_RESOURCE, STOP_BLINK)

class NoResourceEvent final : public Tessel::BaseEvent<NoResourceEventType, Engine::Ref<Tessel::Resource>> {
public:
    NoResourceEvent(NoResourceEventType eventSubtype, Engine::Ref<Tessel::Resource> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
