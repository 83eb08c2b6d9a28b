// ScreensizeManager: the start scene's display mode, the window title and the hand-over to the splash scene.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "framework/core/application_singleton.h"

namespace Velora {

// Application singleton, authored in the start scene. Init (once, when installed):
//   1. VeloraPlayerProfile::Initialize fixes the profile folder and takes the single-instance lock "unique.tmp"
//      (one lock for the whole run, held by the profile manager; no second handle is opened here, which would
//      fail against our own lock). When the lock is not ours (another copy of the game runs) the application
//      has been asked to quit and nothing more happens: no scene change, no file touched.
//   2. The window title (windowName) becomes the product name, kProductName.
//   3. The display-mode routine runs with its go-on flag: the active profile's Fullscreen choice is applied
//      (borderless full-screen window, or windowed), then after 0.1 s of real time SwitchScene("Splash").
// CheckScreenSize() re-applies the display mode from the active profile without the scene change; it writes
// "CheckScreenSize" to the error log first. The lock is released with the profile manager at application end.
class ScreensizeManager final : public Tessel::ApplicationSingleton<ScreensizeManager> {
    VELORA_CLASS(ScreensizeManager, Tessel::ApplicationSingleton<ScreensizeManager>)

public:
    static constexpr const char* kProductName = "Velora";
    static constexpr const char* kSplashScene = "Splash";
    static constexpr float kDisplayModeSeconds = 0.1f;

    void Init() override;

    void CheckScreenSize();

    // The window title text; setting it also sets the window's title (Engine::Display).
    [[nodiscard]] static const std::string& WindowName();
    static void SetWindowName(std::string name);

    // Whether Init found the single-instance lock ours (false: the application quits).
    [[nodiscard]] bool HoldsLock() const { return _holdsLock; }

private:
    Engine::Routine DisplayModeRoutine(bool goOn);

    bool _holdsLock = false;
};

}  // namespace Velora
