// MouseEvent: announces that the thieving mouse ate something.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {
class LevelObject;
}  // namespace Tessel

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class MouseEventType : std::int32_t {
    Eated = 0,
};
static_assert(static_cast<std::int32_t>(MouseEventType::Eated) == 0);
VELORA_ENUM_MEMBERS(MouseEventType, Eated)

class MouseEvent final : public Tessel::BaseEvent<MouseEventType, Engine::Ref<Tessel::LevelObject>> {
public:
    MouseEvent(MouseEventType eventSubtype, Engine::Ref<Tessel::LevelObject> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
