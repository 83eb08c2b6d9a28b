// TweenComponentEvent: announces the start and the completion of a tween component's tween.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class TweenComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class TweenComponentEventType : std::int32_t {
    TweenStart = 0,
    TweenComplete = 1,
};
static_assert(static_cast<std::int32_t>(TweenComponentEventType::TweenStart) == 0);
static_assert(static_cast<std::int32_t>(TweenComponentEventType::TweenComplete) == 1);
VELORA_ENUM_MEMBERS(TweenComponentEventType, TweenStart, TweenComplete)

class TweenComponentEvent final : public BaseEvent<TweenComponentEventType, Engine::Ref<TweenComponent>> {
public:
    TweenComponentEvent(TweenComponentEventType eventSubtype, Engine::Ref<TweenComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
