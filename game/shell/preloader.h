// Preloader: the overlay with a progress bar that covers every scene change, and what happens at application end.
#pragma once

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_image.h"
#include "framework/core/application_singleton.h"
#include "game/shell/class_callbacks.h"

namespace Tessel {
class SceneSwitcherEvent;
}  // namespace Tessel

namespace Velora {

// Application singleton, authored in the start scene. Fields: `_progress` (a filled image, 0 to 1), `_overlay`
// (the object shown during a change; the preloader's own object stays active so that its routines run) and
// `_text` (an object shown when the overlay closes; may be empty).
//
// Init (once, when installed): VeloraPlayerProfile::Initialize, the overlay hides, and the preloader listens for
// SceneSwitcherEvent until destroyed:
//   - SceneSwitchingStarted: a running close stops, the bar goes to 0 and the overlay shows;
//   - SceneSwitchingProgress: when the event's progress is above the bar's fill, the fill becomes half of it
//     (the bar reaches about one half while the scene loads);
//   - SceneSwitchingComplete: while the overlay shows, the closing routine: fill 0.5, then while below 1 wait
//     0.1 s of real time and add 0.08 (seven steps, about 0.7 s; the bar shows at most 1), then
//     PreloaderCloseHandler is raised, the overlay hides and `_text` shows;
//   - any other subtype is an error (logged).
//
// Application end: the preloader asks for the process to end, but never from inside the teardown — every destroy
// hook (the profile's final save among them) must run first. When it is destroyed after the quit notice it only
// records the request (ProcessEndRequested). A platform layer whose run does not return calls
// EndProcessIfRequested after Runtime::Shutdown() has returned; the desktop executable returns from main after
// the shutdown, which ends the process with every hook run, so it never cuts anything short.
class Preloader final : public Tessel::ApplicationSingleton<Preloader> {
    VELORA_CLASS(Preloader, Tessel::ApplicationSingleton<Preloader>)

public:
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kStep = 0.08f;
    static constexpr float kCloseStart = 0.5f;

    static void DeclareFields(Engine::Fields<Preloader>& f) {
        f.Add("_progress", &Preloader::_progress).Add("_overlay", &Preloader::_overlay).Add("_text", &Preloader::_text);
    }

    // Raised when the overlay has filled its bar and closes (no arguments).
    static ClassCallbacks& PreloaderCloseHandler();

    // Whether a preloader was destroyed at application end in this process.
    [[nodiscard]] static bool ProcessEndRequested();
    // For the application, after Runtime::Shutdown(): ends the process when the preloader asked for it
    // (recorded only in headless runs). Returns whether it asked.
    static bool EndProcessIfRequested();
    // Forgets the request (tests).
    static void ClearProcessEndRequest();

    void Init() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The bar's fill, unclamped (the closing routine's value may pass 1).
    [[nodiscard]] float Fill() const { return _fill; }
    [[nodiscard]] Engine::UiImage* Bar() const { return _progress.Get(); }
    [[nodiscard]] bool OverlayShown() const { return _shown; }
    [[nodiscard]] bool Closing() const { return _closing; }

    void SetParts(Engine::UiImage* progress, Engine::GameObject* overlay, Engine::GameObject* text);

private:
    void OnSceneSwitcherEvent(const Tessel::SceneSwitcherEvent& switcherEvent);
    void SetFill(float fill);
    void ShowOverlay(bool shown);
    Engine::Routine CloseRoutine();

    Engine::Ref<Engine::UiImage> _progress;
    Engine::Ref<Engine::GameObject> _overlay;
    Engine::Ref<Engine::GameObject> _text;
    float _fill = 0.0f;
    bool _shown = false;
    bool _closing = false;
    bool _listening = false;
    bool _quitting = false;
    Engine::RoutineHandle _close;
};

}  // namespace Velora
