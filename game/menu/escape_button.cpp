// EscapeButton: Escape as a shortcut for one button of a screen.
#include "game/menu/escape_button.h"

#include "engine/input/input.h"
#include "game/level_ui/window.h"

namespace Velora {

VELORA_REGISTER_CLASS(EscapeButton)

void EscapeButton::Update() {
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape) || Window::CurrentWindow() != nullptr) return;
    Engine::Button* button = _button.Get();
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    button->Click();
}

}  // namespace Velora
