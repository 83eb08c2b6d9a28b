// BonusEvent: announces that a bonus was activated or deactivated.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class Bonus;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class BonusEventType : std::int32_t {
    Activated = 0,
    Deactivated = 1,
};
static_assert(static_cast<std::int32_t>(BonusEventType::Activated) == 0);
static_assert(static_cast<std::int32_t>(BonusEventType::Deactivated) == 1);
VELORA_ENUM_MEMBERS(BonusEventType, Activated, Deactivated)

class BonusEvent final : public BaseEvent<BonusEventType, Engine::Ref<Bonus>> {
public:
    BonusEvent(BonusEventType eventSubtype, Engine::Ref<Bonus> target) : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
