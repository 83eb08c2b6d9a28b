// CursorButton: marks a widget over which the game's cursor shows its active picture.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/ui/event_handlers.h"
#include "framework/core/event_manager.h"
#include "game/level_ui/cursor_button_event.h"

namespace Velora {

// On a widget with a raycast-target graphic. Dispatches CursorButtonEvent MouseOver when the pointer enters the
// widget and MouseOut when it leaves — also when the widget is disabled, deactivated or destroyed while the
// pointer is over it (the pointer then never leaves it through the event system, and the cursor would stay
// active over whatever comes next).
class CursorButton : public Engine::Behaviour, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
    VELORA_CLASS(CursorButton, Engine::Behaviour)

public:
    [[nodiscard]] bool PointerInside() const { return _pointerInside; }

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    void Announce(CursorButtonEventType eventType, Tessel::EventManager* hub);

    bool _pointerInside = false;
};

}  // namespace Velora
