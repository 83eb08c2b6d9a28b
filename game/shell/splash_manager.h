// SplashManager: the "Splash" scene — the profile and language start-up, the debug marker and the splash pictures.
#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_image.h"
#include "game/shell/splash_image.h"

namespace Velora {

// On a full-screen RectTransform of the "Splash" scene; `_logo` is the image that shows each picture. A
// full-screen click area calls ClickSplash().
//
// Creation: `_canSkip` on; VeloraPlayerProfile::Initialize; a save point; the localization wait starts (each
// frame the language manager is fetched — the first fetch starts the language load — until it is inited; then
// the localized "application_name_QV" is logged and becomes the window title); the debug marker is checked
// (CheckCheatsMarker).
// Start: "config.csv" of the installed data's "Splash" folder is read (SplashConfig; a missing file means no
// pictures) and one SplashImage per line is queued; then the splash sequence starts:
//   1. every queued picture not read yet is read and decoded, in order (each path is logged); one that cannot be
//      read is logged and left out;
//   2. while the queue is not empty: the next picture goes to the logo — with Stretch at the size of the
//      manager's own rectangle, else at its own pixel size — opaque white; it shows for its Duration of real
//      time, fades out over 0.5 s and 1 s of real time passes;
//   3. then SwitchScene("Main").
// ClickSplash(), unless a skip is running: stops the sequence, fades the logo out over 0.2 s, waits 0.2 s of
// real time and starts the sequence again on what is left in the queue (the next picture follows at once, for
// its full time). Clicks during that fade are ignored.
class SplashManager final : public Engine::Behaviour {
    VELORA_CLASS(SplashManager, Engine::Behaviour)

public:
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* kCheatsMarkerName = "VeloraWantsToCheat";
    static constexpr const char* kWindowNameKey = "application_name_QV";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kGapSeconds = 1.0f;
    static constexpr float kSkipFadeSeconds = 0.2f;

    static void DeclareFields(Engine::Fields<SplashManager>& f) { f.Add("_logo", &SplashManager::_logo); }
    static void DeclareMethods(Engine::Methods<SplashManager>& m) { m.Add("ClickSplash", &SplashManager::ClickSplash); }

    void Awake() override;
    void Start() override;

    void ClickSplash();

    // Logs "CHEATS Path: <marker>", turns Cheats on when the marker file exists in `installedData`, and logs
    // "Gile.Exist: True|False". Returns whether it exists.
    static bool CheckCheatsMarker(const std::filesystem::path& installedData);

    // The folder of "config.csv" and the pictures: the installed data's "Splash" folder, or the folder set with
    // SetSplashFolder (a headless run over a content folder of its own; tests). An empty path restores the rule.
    [[nodiscard]] static std::filesystem::path SplashFolder();
    static void SetSplashFolder(std::filesystem::path folder);

    [[nodiscard]] bool CanSkip() const { return _canSkip; }
    [[nodiscard]] const std::deque<SplashImage>& Queue() const { return _splashes; }
    // The picture on the logo now (null before the first one).
    [[nodiscard]] const SplashImage* Showing() const { return _showing.Image ? &_showing : nullptr; }
    void SetLogo(Engine::UiImage* logo) { _logo = logo; }

private:
    void ReadConfig();
    Engine::Routine SplashSequence();
    Engine::Routine LoadPictures();
    Engine::Routine Skip();
    Engine::Routine LocalizationWait();
    void FadeLogo(float seconds);
    void ShowPicture(const SplashImage& picture);

    Engine::Ref<Engine::UiImage> _logo;
    std::deque<SplashImage> _splashes;
    SplashImage _showing;
    Engine::RoutineHandle _splashCoroutine;
    bool _canSkip = false;
};

}  // namespace Velora
