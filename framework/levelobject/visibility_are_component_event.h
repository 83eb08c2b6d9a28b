// VisibilityAreComponentEvent: announces that a visibility area was activated or deactivated.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class VisibilityAreaComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class VisibilityAreComponentEventType : std::int32_t {
    Activate = 0,
    Diactivate = 1,
};
static_assert(static_cast<std::int32_t>(VisibilityAreComponentEventType::Activate) == 0);
static_assert(static_cast<std::int32_t>(VisibilityAreComponentEventType::Diactivate) == 1);
VELORA_ENUM_MEMBERS(VisibilityAreComponentEventType, Activate, Diactivate)

class VisibilityAreComponentEvent final
    : public BaseEvent<VisibilityAreComponentEventType, Engine::Ref<VisibilityAreaComponent>> {
public:
    VisibilityAreComponentEvent(VisibilityAreComponentEventType eventSubtype,
                                Engine::Ref<VisibilityAreaComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
