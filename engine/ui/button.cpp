// Button: clicks, from the pointer and from the keyboard.
#include "engine/ui/button.h"

#include <algorithm>

namespace Engine {

// Pointer and submit input both end in Click, which checks interactability before invoking the
// event; a submit also shows the pressed state until a timed routine re-evaluates it.
void Button::Click() {
    if (!IsInteractable()) return;
    _onClick.Invoke(this);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    Click();
}

void Button::OnSubmit(BaseEventData& data) {
    if (!IsInteractable()) return;
    data.Use();
    Click();
    // The click callbacks may have disabled this button, so its state is checked again before the
    // flash starts.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // An earlier flash still waiting would otherwise end the new one early.
    StopRoutine(_flash);
    _flash = StartRoutine(FlashPressed());
}

Routine Button::FlashPressed() {
    co_await WaitForSecondsRealtime(std::max(_colors._fadeDuration, 0.05f));
    EvaluateAndTransition();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Button)
