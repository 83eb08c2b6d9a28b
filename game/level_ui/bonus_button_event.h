// BonusButtonEvent: announces a bonus button's activation, readiness and deactivation.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {
class Bonus;
}  // namespace Tessel

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class BonusButtonEventType : std::int32_t {
    BonusActivated = 0,
    BonusReady = 1,
    BonusDeactivated = 2,
};
static_assert(static_cast<std::int32_t>(BonusButtonEventType::BonusActivated) == 0);
static_assert(static_cast<std::int32_t>(BonusButtonEventType::BonusReady) == 1);
static_assert(static_cast<std::int32_t>(BonusButtonEventType::BonusDeactivated) == 2);
VELORA_ENUM_MEMBERS(BonusButtonEventType, BonusActivated, BonusReady, BonusDeactivated)

class BonusButtonEvent final : public Tessel::BaseEvent<BonusButtonEventType, Engine::Ref<Tessel::Bonus>> {
public:
    BonusButtonEvent(BonusButtonEventType eventSubtype, Engine::Ref<Tessel::Bonus> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
