// LevelButton: a level's map button.
#include "game/map/level_button.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/log/log.h"
#include "framework/localization/localization_key.h"
#include "game/map/map_buttons.h"

namespace Velora {

// Adds a star picture and a pointer tooltip to the level gate it inherits. The base class calls
// Refresh on enable and on each unlock event; this override replaces the base version, so it has
// to apply the gate itself before it looks at the stars. The pointer handlers go by the button
// state that the last Refresh left behind, not by the profile. Sprites and tooltips are handed on
// to MapButtons.
VELORA_REGISTER_CLASS(LevelButton)

namespace {

// The locked texts of the bonus levels the campaign has; BlockedKey makes the same keys from the number (they are
// listed here so that the language-table check knows them).
[[maybe_unused]] constexpr std::array<std::string_view, 4> kBonusBlockedKeys{
    Tessel::TextKey("UI_bonus_level1_block"), Tessel::TextKey("UI_bonus_level2_block"),
    Tessel::TextKey("UI_bonus_level3_block"), Tessel::TextKey("UI_bonus_level4_block")};

}  // namespace

bool LevelButton::IsBonus() const { return MapButtons::IsBonusScene(_levelScene); }

Engine::Sprite* LevelButton::StarsSprite(int stars) const {
    // The position in the table is the star count, so the order of the entries matters. The clamp
    // keeps the index inside it: 7 stars give the last sprite, -1 gives the first.
    const std::array<const Engine::Ref<Engine::Sprite>*, kStarSprites> sprites{
        &_stars0Sprite, &_stars1Sprite, &_stars2Sprite, &_stars3Sprite, &_stars4Sprite, &_stars5Sprite};
    return sprites[static_cast<std::size_t>(std::clamp(stars, 0, kStarSprites - 1))]->Get();
}

void LevelButton::SetStarsSprite(int stars, Engine::Sprite* sprite) {
    const std::array<Engine::Ref<Engine::Sprite>*, kStarSprites> sprites{
        &_stars0Sprite, &_stars1Sprite, &_stars2Sprite, &_stars3Sprite, &_stars4Sprite, &_stars5Sprite};
    *sprites[static_cast<std::size_t>(std::clamp(stars, 0, kStarSprites - 1))] = sprite;
}

std::string LevelButton::BlockedKey() const { return Engine::Log::Format("UI_bonus_level{}_block", _bonusLevelNum); }

void LevelButton::Refresh() {
    if (!IsActiveAndEnabled()) return;
    // A level that names itself as its prerequisite could never open through the gate alone, since
    // it would have to be complete before it could be played. The comparison also overrides
    // `_invert`.
    const bool enabled = GateOpen() || ActiveAfterLevel() == _levelScene;
    ApplyEnabled(enabled);
    int stars = 0;
    // A star count without a sprite leaves the current image in place, because ShowSprite ignores
    // null.
    if (MapButtons::LevelComplete(_levelScene, stars)) MapButtons::ShowSprite(Button(), StarsSprite(stars));
}

void LevelButton::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    // The bonus test comes first, so an ordinary level shows the same tooltip whether its button
    // is enabled or not.
    if (!IsBonus()) {
        MapButtons::ShowLevelTooltip(Tessel::TextKey("level"), _levelScene, GetGameObject());
    } else if (!Active()) {
        MapButtons::ShowKeyTooltip(BlockedKey(), GetGameObject());
    } else {
        MapButtons::ShowLevelTooltip(Tessel::TextKey("bonus_level"), _levelScene, GetGameObject());
    }
}

void LevelButton::OnPointerExit(Engine::PointerEventData& /*data*/) { MapButtons::HideTooltip(); }

}  // namespace Velora
