// ResourceValueEvent: announces a change of a resource amount or of its limit.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Tessel {

class ResourceValue;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class ResourceValueEventType : std::int32_t {
    ResourceValueChanged = 0,
    ResourceLimitChanged = 1,
};
static_assert(static_cast<std::int32_t>(ResourceValueEventType::ResourceValueChanged) == 0);
static_assert(static_cast<std::int32_t>(ResourceValueEventType::ResourceLimitChanged) == 1);
VELORA_ENUM_MEMBERS(ResourceValueEventType, ResourceValueChanged, ResourceLimitChanged)

// The target is not owned by the event: the dispatcher keeps the ResourceValue alive during delivery.
class ResourceValueEvent final : public BaseEvent<ResourceValueEventType, ResourceValue*> {
public:
    ResourceValueEvent(ResourceValueEventType eventSubtype, ResourceValue* target) : BaseEvent(eventSubtype, target) {}
};

}  // namespace Tessel
