// EscapeButton: clicks its button when the player releases Escape while no window is open.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace Velora {

// Every frame in which the Escape key is released and no Window is in front, `_button` is clicked (its authored
// calls and listeners run as for a pointer click; a disabled or non-interactable button is not clicked).
class EscapeButton : public Engine::Behaviour {
    VELORA_CLASS(EscapeButton, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<EscapeButton>& f) { f.Add("_button", &EscapeButton::_button); }

    void Update() override;

    void SetButton(Engine::Button* button) { _button = button; }

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Velora
