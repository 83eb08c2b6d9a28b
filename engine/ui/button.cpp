// Button: clicks.
#include "engine/ui/button.h"

namespace Engine {

void Button::Click() {
    if (!IsInteractable()) return;
    _onClick.Invoke(this);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    Click();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Button)
