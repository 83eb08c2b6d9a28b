// BonusLevelButton: the key check and star picture of a bonus level's button.
#include "game/map/bonus_level_button.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/game_object.h"
#include "framework/localization/localization_key.h"
#include "framework/profile/profile_manager.h"
#include "game/map/map_buttons.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Start does the lasting work: it narrows whether the button can be pressed, by the key resource
// in the active profile, and picks the picture from the star count that MapButtons reports. After
// that the component only answers the pointer with a tooltip. The sprite getter and setter share
// one scheme, a table of the five fields indexed by star count.
VELORA_REGISTER_CLASS(BonusLevelButton)

Engine::Sprite* BonusLevelButton::StarsSprite(int stars) const {
    const std::array<const Engine::Ref<Engine::Sprite>*, kStarSprites> sprites{
        &_stars0Sprite, &_stars1Sprite, &_stars2Sprite, &_stars3Sprite, &_stars4Sprite};
    // The clamp keeps the index inside the table: 6 stars read entry 4, and -1 reads entry 0.
    return sprites[static_cast<std::size_t>(std::clamp(stars, 0, kStarSprites - 1))]->Get();
}

void BonusLevelButton::SetStarsSprite(int stars, Engine::Sprite* sprite) {
    const std::array<Engine::Ref<Engine::Sprite>*, kStarSprites> sprites{&_stars0Sprite, &_stars1Sprite, &_stars2Sprite,
                                                                         &_stars3Sprite, &_stars4Sprite};
    *sprites[static_cast<std::size_t>(std::clamp(stars, 0, kStarSprites - 1))] = sprite;
}

void BonusLevelButton::Start() {
    if (!_button) _button = GetGameObject().GetComponent<Engine::Button>();
    Engine::Button* button = _button.Get();
    if (const Tessel::Resource* key = _metaResource.Get(); key != nullptr && button != nullptr) {
        Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
        const VeloraPlayerProfile* profile =
            manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
        // No manager or no active profile counts as 0, which locks the button.
        const float count = profile != nullptr ? profile->GetPersistentResourceCount(key->Name()) : 0.0f;
        // Truncated toward zero as every reader of persistent amounts does (NaN counts as none).
        const bool owned = std::isfinite(count) ? std::trunc(count) > 0.0f : count > 0.0f;
        // Combined with the present state, so owning the key never enables a button that was
        // already disabled. A count of 0.9 truncates to 0 and locks, while 1.5 truncates to 1 and
        // passes.
        button->SetInteractable(button->Interactable() && owned);
    }
    int stars = 0;
    // `stars` is filled in by the call; for an incomplete level the picture stays untouched.
    if (MapButtons::LevelComplete(_levelScene, stars)) MapButtons::ShowSprite(button, StarsSprite(stars));
}

void BonusLevelButton::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    MapButtons::ShowLevelTooltip(Tessel::TextKey("bonus_level"), _levelScene, GetGameObject());
}

void BonusLevelButton::OnPointerExit(Engine::PointerEventData& /*data*/) { MapButtons::HideTooltip(); }

}  // namespace Velora
