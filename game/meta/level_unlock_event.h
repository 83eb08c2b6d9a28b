// LevelUnlockEvent: announces that level states may have changed and must be read again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LevelUnlockEventType : std::int32_t {
    Unlocked = 0,
};
static_assert(static_cast<std::int32_t>(LevelUnlockEventType::Unlocked) == 0);
VELORA_ENUM_MEMBERS(LevelUnlockEventType, Unlocked)

// The target always stays empty.
class LevelUnlockEvent final : public Tessel::BaseEvent<LevelUnlockEventType, std::string> {
public:
    explicit LevelUnlockEvent(LevelUnlockEventType eventSubtype) : BaseEvent(eventSubtype, {}) {}
};

}  // namespace Velora
