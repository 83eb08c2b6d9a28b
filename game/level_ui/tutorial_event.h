// TutorialEvent: announces that the tutorial step with a given index was shown or hidden.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "framework/core/base_event.h"

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TutorialEventType : std::int32_t {
    Show = 0,
    Hide = 1,
};
static_assert(static_cast<std::int32_t>(TutorialEventType::Show) == 0);
static_assert(static_cast<std::int32_t>(TutorialEventType::Hide) == 1);
VELORA_ENUM_MEMBERS(TutorialEventType, Show, Hide)

// The target is the index of the step as authored.
class TutorialEvent final : public Tessel::BaseEvent<TutorialEventType, std::int32_t> {
public:
    TutorialEvent(TutorialEventType eventSubtype, std::int32_t target) : BaseEvent(eventSubtype, target) {}
};

}  // namespace Velora
