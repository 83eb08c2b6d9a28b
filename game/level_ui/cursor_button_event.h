// CursorButtonEvent: announces the pointer entering and leaving a widget that marks the cursor.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Velora {

class CursorButton;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class CursorButtonEventType : std::int32_t {
    MouseOver = 0,
    MouseOut = 1,
};
static_assert(static_cast<std::int32_t>(CursorButtonEventType::MouseOver) == 0);
static_assert(static_cast<std::int32_t>(CursorButtonEventType::MouseOut) == 1);
VELORA_ENUM_MEMBERS(CursorButtonEventType, MouseOver, MouseOut)

class CursorButtonEvent final : public Tessel::BaseEvent<CursorButtonEventType, Engine::Ref<CursorButton>> {
public:
    CursorButtonEvent(CursorButtonEventType eventSubtype, Engine::Ref<CursorButton> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
