// HealthComponentEvent: announces a change of a health component's current health.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class HealthComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class HealthComponentEventType : std::int32_t {
    HealthChanged = 0,
};
static_assert(static_cast<std::int32_t>(HealthComponentEventType::HealthChanged) == 0);
VELORA_ENUM_MEMBERS(HealthComponentEventType, HealthChanged)

class HealthComponentEvent final : public BaseEvent<HealthComponentEventType, Engine::Ref<HealthComponent>> {
public:
    HealthComponentEvent(HealthComponentEventType eventSubtype, Engine::Ref<HealthComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
