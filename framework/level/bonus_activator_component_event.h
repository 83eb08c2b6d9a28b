// BonusActivatorComponentEvent: announces that a bonus activator component activated or deactivated a bonus.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class BonusActivatorComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class BonusActivatorComponentEventType : std::int32_t {
    BonusActivated = 0,
    BonusDeactivated = 1,
};
static_assert(static_cast<std::int32_t>(BonusActivatorComponentEventType::BonusActivated) == 0);
static_assert(static_cast<std::int32_t>(BonusActivatorComponentEventType::BonusDeactivated) == 1);
VELORA_ENUM_MEMBERS(BonusActivatorComponentEventType, BonusActivated, BonusDeactivated)

class BonusActivatorComponentEvent final
    : public BaseEvent<BonusActivatorComponentEventType, Engine::Ref<BonusActivatorComponent>> {
public:
    BonusActivatorComponentEvent(BonusActivatorComponentEventType eventSubtype,
                                 Engine::Ref<BonusActivatorComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
