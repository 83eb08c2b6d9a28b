// LevelEndFlow: profile reads, the skip record and scene changes of the end menus.
#include "game/level_ui/level_end_flow.h"

#include "framework/core/scene_switcher.h"
#include "framework/level/level.h"
#include "framework/profile/profile_manager.h"
#include "game/level/velora_level_config.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

namespace {

// Gives the end menus null-tolerant access to the active profile and the running level. Every call
// looks both up afresh and nothing is cached, so callers see a changed profile or level at once.
// Without a profile or level, reads fall back to a default and the skip record reports false.
VeloraPlayerProfile* ActiveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

}  // namespace

std::int32_t LevelEndFlow::ActiveGameMode() {
    const VeloraPlayerProfile* profile = ActiveProfile();
    return profile != nullptr ? profile->GameMode() : kDefaultGameMode;
}

VeloraLevelConfig* LevelEndFlow::RunningLevelConfig() {
    const Tessel::Level* level = Tessel::Level::Instance();
    // Also null when the level runs with a configuration of another type, so callers need a single
    // null check.
    return level != nullptr ? dynamic_cast<VeloraLevelConfig*>(level->LevelConfig()) : nullptr;
}

float LevelEndFlow::CurrentLevelTime() {
    const Tessel::Level* level = Tessel::Level::Instance();
    return level != nullptr ? level->CurrentLevelTime() : 0.0f;
}

void LevelEndFlow::SwitchScene(const std::string& sceneName) {
    // A level opened directly (no previous scene) still goes back to the map.
    if (sceneName.empty() && Tessel::SceneSwitcher::LastSceneName().empty()) {
        Tessel::SceneSwitcher::SwitchScene(kMapScene);
        return;
    }
    // An empty name can still arrive here; it is passed on when a previous scene exists to go back
    // to.
    Tessel::SceneSwitcher::SwitchScene(sceneName);
}

bool LevelEndFlow::MarkSkipped(const std::string& levelName) {
    VeloraPlayerProfile* profile = ActiveProfile();
    if (profile == nullptr) return false;
    LevelResult& result = profile->GetLevelResult(levelName);
    // A result already complete is left untouched, yet the call still returns true: false means
    // only that no profile was there.
    if (!result.Complete()) result.SetComplete(true);
    return true;
}

}  // namespace Velora
