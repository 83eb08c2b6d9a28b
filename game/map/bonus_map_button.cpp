// BonusMapButton: the locked hint of the bonus levels' button.
#include "game/map/bonus_map_button.h"

#include "engine/object/game_object.h"
#include "framework/localization/localization_key.h"
#include "game/map/map_buttons.h"

namespace Velora {

// Gives a hint only for a button that exists and cannot be pressed, using the reference fetched in
// Awake.
VELORA_REGISTER_CLASS(BonusMapButton)

void BonusMapButton::Awake() { _button = GetGameObject().GetComponent<Engine::Button>(); }

void BonusMapButton::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    const Engine::Button* button = _button.Get();
    // Checked at each enter, so the hint stops once the button has been enabled.
    if (button == nullptr || button->Interactable()) return;
    MapButtons::ShowKeyTooltip(Tessel::TextKey("UI_bonus_levels"), GetGameObject());
}

void BonusMapButton::OnPointerExit(Engine::PointerEventData& /*data*/) { MapButtons::HideTooltip(); }

}  // namespace Velora
