// WorkComponentEvent: announces the progress and the completion of the work on an object.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class WorkComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class WorkComponentEventType : std::int32_t {
    WorkProgress = 0,
    WorkComplete = 1,
};
static_assert(static_cast<std::int32_t>(WorkComponentEventType::WorkProgress) == 0);
static_assert(static_cast<std::int32_t>(WorkComponentEventType::WorkComplete) == 1);
VELORA_ENUM_MEMBERS(WorkComponentEventType, WorkProgress, WorkComplete)

class WorkComponentEvent final : public BaseEvent<WorkComponentEventType, Engine::Ref<WorkComponent>> {
public:
    WorkComponentEvent(WorkComponentEventType eventSubtype, Engine::Ref<WorkComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
