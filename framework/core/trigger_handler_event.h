// TriggerHandlerEvent: announces the progress and the completion of a trigger handler.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Tessel {

class ITriggerHandler;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TriggerHandlerEventType : std::int32_t {
    TriggerHandlerComplete = 0,
    TriggerHandlerUpdate = 1,
};
static_assert(static_cast<std::int32_t>(TriggerHandlerEventType::TriggerHandlerComplete) == 0);
static_assert(static_cast<std::int32_t>(TriggerHandlerEventType::TriggerHandlerUpdate) == 1);
VELORA_ENUM_MEMBERS(TriggerHandlerEventType, TriggerHandlerComplete, TriggerHandlerUpdate)

// The target is not owned by the event: the dispatcher keeps the ITriggerHandler alive during delivery.
class TriggerHandlerEvent final : public BaseEvent<TriggerHandlerEventType, ITriggerHandler*> {
public:
    TriggerHandlerEvent(TriggerHandlerEventType eventSubtype, ITriggerHandler* target)
        : BaseEvent(eventSubtype, target) {}
};

}  // namespace Tessel
