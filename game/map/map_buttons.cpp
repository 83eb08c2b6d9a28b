// MapButtons: shared helpers of the map's buttons.
#include "game/map/map_buttons.h"

#include <algorithm>
#include <cctype>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/tooltip.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Gives the map's buttons their common lookups: the bonus name test, the image to draw on, the
// level result and the tooltip. The functions keep nothing between calls and fetch the profile
// manager or tooltip anew when they need it. A missing profile, image or tooltip is tolerated by
// doing nothing or returning false. The bonus test lower-cases a copy and matches anywhere in the
// name, so "Level_BONUS_2" counts.
bool MapButtons::IsBonusScene(std::string_view levelScene) {
    std::string lower(levelScene);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("bonus") != std::string::npos;
}

Engine::UiImage* MapButtons::ImageOf(Engine::Button& button) {
    if (Engine::UiImage* image = button.GetImage()) return image;
    return button.GetGameObject().GetComponent<Engine::UiImage>();
}

void MapButtons::ShowSprite(Engine::Button* button, Engine::Sprite* sprite) {
    if (button == nullptr || sprite == nullptr) return;
    if (Engine::UiImage* image = ImageOf(*button)) image->SetSprite(sprite);
}

bool MapButtons::LevelComplete(const std::string& levelScene, int& stars) {
    // Cleared first so that the caller gets 0, not an old count, when there is no profile.
    stars = 0;
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    VeloraPlayerProfile* profile = manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    if (profile == nullptr) return false;
    const LevelResult& result = profile->GetLevelResult(levelScene);
    // Written for incomplete results as well, so callers must go by the return value before they
    // use the count.
    stars = result.StarsCount();
    return result.Complete();
}

void MapButtons::ShowLevelTooltip(std::string_view descriptionKey, std::string_view levelScene,
                                  Engine::GameObject& over) {
    if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Show(descriptionKey, levelScene, over);
}

void MapButtons::ShowKeyTooltip(std::string_view key, Engine::GameObject& over) {
    if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Show(key, over);
}

void MapButtons::HideTooltip() {
    if (Tooltip* tooltip = Tooltip::InstalledInstance()) tooltip->ForceHide();
}

}  // namespace Velora
