// CursorButton: pointer enter and exit announced as cursor button events.
#include "game/level_ui/cursor_button.h"

namespace Velora {

VELORA_REGISTER_CLASS(CursorButton)

void CursorButton::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    _pointerInside = true;
    Announce(CursorButtonEventType::MouseOver, Tessel::EventManager::Instance());
}

void CursorButton::OnPointerExit(Engine::PointerEventData& /*data*/) {
    _pointerInside = false;
    Announce(CursorButtonEventType::MouseOut, Tessel::EventManager::Instance());
}

void CursorButton::OnDisable() {
    if (!_pointerInside) return;
    _pointerInside = false;
    // Also at teardown: the hub is not made again for it.
    Announce(CursorButtonEventType::MouseOut, Tessel::EventManager::InstalledInstance());
}

void CursorButton::Announce(CursorButtonEventType eventType, Tessel::EventManager* hub) {
    if (hub != nullptr) hub->DispatchEvent(CursorButtonEvent(eventType, Engine::Ref<CursorButton>(this)));
}

}  // namespace Velora
