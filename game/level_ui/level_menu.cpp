// LevelMenu: pausing around the menu, focus changes and the scene changes it offers.
#include "game/level_ui/level_menu.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/platform/platform_info.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "framework/level/level.h"
#include "game/level_ui/level_end_flow.h"
#include "game/level_ui/level_timer.h"

namespace Velora {

// Pauses the level and mutes its timer while the menu is open, undoing both on close. The ways out
// of the level pause it as well before asking for another scene, so it does not run on meanwhile.
// Losing focus opens the menu by the same path as the player does.
VELORA_REGISTER_CLASS(LevelMenu)

void LevelMenu::PauseLevel(bool paused) {
    if (Tessel::Level* level = Tessel::Level::Instance()) level->SetPaused(paused);
}

void LevelMenu::Show() {
    Window::Show();
    if (LevelTimer* timer = LevelTimer::Instance()) timer->Mute();
    PauseLevel(true);
}

void LevelMenu::Close() {
    Window::Close();
    if (LevelTimer* timer = LevelTimer::Instance()) timer->UnMute();
    PauseLevel(false);
}

void LevelMenu::Options() {
    if (_optionsWindow) _optionsWindow->Show();
}

void LevelMenu::Restart() {
    PauseLevel(true);
    // Switching to the active scene's own name loads the level again.
    LevelEndFlow::SwitchScene(Engine::SceneManager::GetActiveScene().Name());
}

void LevelMenu::NextLevel() {
    // The scene name serves as the level name, so it is read before the switch. Without an active
    // profile nothing is recorded, but the map still opens.
    LevelEndFlow::MarkSkipped(Engine::SceneManager::GetActiveScene().Name());
    PauseLevel(true);
    LevelEndFlow::SwitchScene(LevelEndFlow::kMapScene);
}

void LevelMenu::ToMap() {
    PauseLevel(true);
    LevelEndFlow::SwitchScene(LevelEndFlow::kMapScene);
}

void LevelMenu::ToMainMenu() {
    PauseLevel(true);
    LevelEndFlow::SwitchScene(LevelEndFlow::kMainScene);
}

void LevelMenu::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !Engine::PlatformInfo::IsEditor()) {
        const Tessel::Level* level = Tessel::Level::Instance();
        // An already paused level, such as one with this menu open, is not shown the menu again.
        if (level != nullptr && !level->Paused()) Show();
    }
    // Runs on gain and loss alike, in the editor too: sound returns with focus, while the menu
    // stays open until closed.
    Engine::AudioListener::SetVolume(hasFocus ? 1.0f : 0.0f);
    Engine::Tweens::CompleteAll();
}

}  // namespace Velora
