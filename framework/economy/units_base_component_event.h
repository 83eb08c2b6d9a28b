// UnitsBaseComponentEvent: announces units arriving at and leaving a units base.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class UnitsBaseComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class UnitsBaseComponentEventType : std::int32_t {
    UnitArrived = 1,
    UnitLeft = 2,
};
static_assert(static_cast<std::int32_t>(UnitsBaseComponentEventType::UnitArrived) == 1);
static_assert(static_cast<std::int32_t>(UnitsBaseComponentEventType::UnitLeft) == 2);
VELORA_ENUM_MEMBERS(UnitsBaseComponentEventType, UnitArrived, UnitLeft)

class UnitsBaseComponentEvent final : public BaseEvent<UnitsBaseComponentEventType, Engine::Ref<UnitsBaseComponent>> {
public:
    UnitsBaseComponentEvent(UnitsBaseComponentEventType eventSubtype, Engine::Ref<UnitsBaseComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
