// SceneSwitcherEvent: announces the start, the loading progress and the completion of a scene change.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class SceneSwitcher;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class SceneSwitcherEventType : std::int32_t {
    SceneSwitchingStarted = 0,
    SceneSwitchingProgress = 1,
    SceneSwitchingComplete = 2,
};
static_assert(static_cast<std::int32_t>(SceneSwitcherEventType::SceneSwitchingStarted) == 0);
static_assert(static_cast<std::int32_t>(SceneSwitcherEventType::SceneSwitchingProgress) == 1);
static_assert(static_cast<std::int32_t>(SceneSwitcherEventType::SceneSwitchingComplete) == 2);
VELORA_ENUM_MEMBERS(SceneSwitcherEventType, SceneSwitchingStarted, SceneSwitchingProgress, SceneSwitchingComplete)

// The target (the switcher) always stays empty; `Progress` runs from 0 to 1.
class SceneSwitcherEvent final : public BaseEvent<SceneSwitcherEventType, Engine::Ref<SceneSwitcher>> {
public:
    SceneSwitcherEvent(SceneSwitcherEventType eventSubtype, float progress)
        : BaseEvent(eventSubtype, {}), _progress(progress) {}

    [[nodiscard]] float Progress() const noexcept { return _progress; }

private:
    float _progress;
};

}  // namespace Tessel
