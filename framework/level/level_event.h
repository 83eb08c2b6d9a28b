// LevelEvent: announces the running level's start, pause, end and time-out.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class Level;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LevelEventType : std::int32_t {
    LevelStarted = 0,
    LevelPaused = 1,
    LevelUnpaused = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    LevelTimeOver = 5,
};
static_assert(static_cast<std::int32_t>(LevelEventType::LevelStarted) == 0);
static_assert(static_cast<std::int32_t>(LevelEventType::LevelPaused) == 1);
static_assert(static_cast<std::int32_t>(LevelEventType::LevelUnpaused) == 2);
static_assert(static_cast<std::int32_t>(LevelEventType::LevelComplete) == 3);
static_assert(static_cast<std::int32_t>(LevelEventType::LevelFailed) == 4);
static_assert(static_cast<std::int32_t>(LevelEventType::LevelTimeOver) == 5);
VELORA_ENUM_MEMBERS(LevelEventType, LevelStarted, LevelPaused, LevelUnpaused, LevelComplete, LevelFailed, LevelTimeOver)

// The target always stays empty.
class LevelEvent final : public BaseEvent<LevelEventType, Engine::Ref<Level>> {
public:
    explicit LevelEvent(LevelEventType eventSubtype) : BaseEvent(eventSubtype, {}) {}
};

}  // namespace Tessel
