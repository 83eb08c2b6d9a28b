// LevelConditionEvent: announces the progress and the completion of a level condition.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Tessel {

class LevelCondition;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LevelConditionEventType : std::int32_t {
    Update = 1,
    Complete = 2,
    CancelComplete = 3,
};
static_assert(static_cast<std::int32_t>(LevelConditionEventType::Update) == 1);
static_assert(static_cast<std::int32_t>(LevelConditionEventType::Complete) == 2);
static_assert(static_cast<std::int32_t>(LevelConditionEventType::CancelComplete) == 3);
VELORA_ENUM_MEMBERS(LevelConditionEventType, Update, Complete, CancelComplete)

// The target is not owned by the event: the dispatcher keeps the LevelCondition alive during delivery.
class LevelConditionEvent final : public BaseEvent<LevelConditionEventType, LevelCondition*> {
public:
    LevelConditionEvent(LevelConditionEventType eventSubtype, LevelCondition* target)
        : BaseEvent(eventSubtype, target) {}
};

}  // namespace Tessel
