// NavGraphEvent: announces that the road graph's blockers changed.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class NavGraph;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class NavGraphEventType : std::int32_t {
    BlockersUpdated = 0,
};
static_assert(static_cast<std::int32_t>(NavGraphEventType::BlockersUpdated) == 0);
VELORA_ENUM_MEMBERS(NavGraphEventType, BlockersUpdated)

class NavGraphEvent final : public BaseEvent<NavGraphEventType, Engine::Ref<NavGraph>> {
public:
    NavGraphEvent(NavGraphEventType eventSubtype, Engine::Ref<NavGraph> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
