// TriggeredStateTransitionEvent: announces that all triggers of a state transition are complete.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Tessel {

class TriggeredStateTransition;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TriggeredStateTransitionEventType : std::int32_t {
    TriggersComplete = 0,
};
static_assert(static_cast<std::int32_t>(TriggeredStateTransitionEventType::TriggersComplete) == 0);
VELORA_ENUM_MEMBERS(TriggeredStateTransitionEventType, TriggersComplete)

// The target is not owned by the event: the dispatcher keeps the TriggeredStateTransition alive during delivery.
class TriggeredStateTransitionEvent final
    : public BaseEvent<TriggeredStateTransitionEventType, TriggeredStateTransition*> {
public:
    TriggeredStateTransitionEvent(TriggeredStateTransitionEventType eventSubtype, TriggeredStateTransition* target)
        : BaseEvent(eventSubtype, target) {}
};

}  // namespace Tessel
