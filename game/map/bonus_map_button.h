// BonusMapButton: the button that leads to the bonus levels, and the hint it gives while it is locked.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"

namespace Velora {

// On the button's object (its StarsCheck decides when the button is enabled). `_button` is fetched when created.
// Pointer enter while the button is disabled shows the text of "UI_bonus_levels" at the button; pointer exit
// hides the tooltip.
class BonusMapButton : public Engine::Behaviour,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler {
    VELORA_CLASS(BonusMapButton, Engine::Behaviour)

public:
    [[nodiscard]] Engine::Button* Button() const { return _button.Get(); }

    void Awake() override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Velora
