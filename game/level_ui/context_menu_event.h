// ContextMenuEvent: announces that the context menu was shown or refused an order for want of resources.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class ContextMenuEventType : std::int32_t {
    Show = 0,
    NO_RESOURCE = 1,
};
static_assert(static_cast<std::int32_t>(ContextMenuEventType::Show) == 0);
static_assert(static_cast<std::int32_t>(ContextMenuEventType::NO_RESOURCE) == 1);
VELORA_ENUM_MEMBERS(ContextMenuEventType, Show, NO_RESOURCE)

class ContextMenuEvent final : public Tessel::BaseEvent<ContextMenuEventType, Engine::Ref<Engine::GameObject>> {
public:
    ContextMenuEvent(ContextMenuEventType eventSubtype, Engine::Ref<Engine::GameObject> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
