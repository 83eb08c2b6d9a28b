// HealthAreaComponentEvent: announces that a health area modified the health of the objects in it.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class HealthAreaComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class HealthAreaComponentEventType : std::int32_t {
    Modified = 0,
};
static_assert(static_cast<std::int32_t>(HealthAreaComponentEventType::Modified) == 0);
VELORA_ENUM_MEMBERS(HealthAreaComponentEventType, Modified)

class HealthAreaComponentEvent final
    : public BaseEvent<HealthAreaComponentEventType, Engine::Ref<HealthAreaComponent>> {
public:
    HealthAreaComponentEvent(HealthAreaComponentEventType eventSubtype, Engine::Ref<HealthAreaComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
