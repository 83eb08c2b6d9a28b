// VisibilityComponentEvent: announces that a visibility component became visible or hidden.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class VisibilityComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class VisibilityComponentEventType : std::int32_t {
    Visible = 0,
    Hidden = 1,
};
static_assert(static_cast<std::int32_t>(VisibilityComponentEventType::Visible) == 0);
static_assert(static_cast<std::int32_t>(VisibilityComponentEventType::Hidden) == 1);
VELORA_ENUM_MEMBERS(VisibilityComponentEventType, Visible, Hidden)

class VisibilityComponentEvent final
    : public BaseEvent<VisibilityComponentEventType, Engine::Ref<VisibilityComponent>> {
public:
    VisibilityComponentEvent(VisibilityComponentEventType eventSubtype, Engine::Ref<VisibilityComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
