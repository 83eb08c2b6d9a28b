// ScreensizeManager: the single-instance check through the profile start-up, the display mode and the title.
#include "game/shell/screensize_manager.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/runtime/runtime.h"
#include "engine/window/display.h"
#include "framework/core/scene_switcher.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Gates the start of the game on owning the profile folder, then applies the display mode and
// moves on to the splash scene. Init and CheckScreenSize share one routine, whose flag decides
// whether the scene change follows. The title text is static, so other classes can set it without
// an instance.
VELORA_REGISTER_CLASS(ScreensizeManager)

namespace {

std::string& Title() {
    static std::string title;
    return title;
}

}  // namespace

const std::string& ScreensizeManager::WindowName() { return Title(); }

void ScreensizeManager::SetWindowName(std::string name) {
    Title() = std::move(name);
    Engine::Display::SetTitle(Title());
}

void ScreensizeManager::Init() {
    // The lock is queried only after Initialize has succeeded; either failure leaves the title,
    // display mode and scene as they were.
    _holdsLock = VeloraPlayerProfile::Initialize() && Tessel::ProfileManager::HoldsInstanceLock();
    if (!_holdsLock) {
        // Initialize has asked the application to quit when another copy holds the lock.
        Engine::Log::Error("ScreensizeManager: the profile folder is not ours; the game ends");
        return;
    }
    SetWindowName(kProductName);
    StartRoutine(DisplayModeRoutine(true));
}

void ScreensizeManager::CheckScreenSize() {
    Engine::Log::Error("CheckScreenSize");
    StartRoutine(DisplayModeRoutine(false));
}

Engine::Routine ScreensizeManager::DisplayModeRoutine(bool goOn) {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const Tessel::PlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    // Without a manager or an active profile the game runs windowed. The profile pointer is not
    // used after the wait below.
    Engine::Display::SetFullScreen(profile != nullptr && profile->Fullscreen());
    co_await Engine::WaitForSecondsRealtime(kDisplayModeSeconds);
    if (goOn) Tessel::SceneSwitcher::SwitchScene(kSplashScene);
}

}  // namespace Velora
