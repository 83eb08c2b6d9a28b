// ResourceValueProducerComponentEvent: announces that a resource producer produced its resources.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class ResourceValueProducerComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class ResourceValueProducerComponentEventType : std::int32_t {
    Produced = 0,
};
static_assert(static_cast<std::int32_t>(ResourceValueProducerComponentEventType::Produced) == 0);
VELORA_ENUM_MEMBERS(ResourceValueProducerComponentEventType, Produced)

class ResourceValueProducerComponentEvent final
    : public BaseEvent<ResourceValueProducerComponentEventType, Engine::Ref<ResourceValueProducerComponent>> {
public:
    ResourceValueProducerComponentEvent(ResourceValueProducerComponentEventType eventSubtype,
                                        Engine::Ref<ResourceValueProducerComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
