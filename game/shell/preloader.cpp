// Preloader: the overlay's bar during a scene change, its closing steps and the end-of-run request.
#include "game/shell/preloader.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Covers scene changes with a progress bar and records at quit time that the process should end.
// OnSceneSwitcherEvent drives the bar: loading events fill its first half, and the completion
// event starts CloseRoutine, which fills the rest on a timer and then hides the overlay. The end
// request lives in a process-wide flag, since it is read after the preloader itself has been
// destroyed.
VELORA_REGISTER_CLASS(Preloader)

namespace {

bool& EndRequested() {
    static bool requested = false;
    return requested;
}

}  // namespace

ClassCallbacks& Preloader::PreloaderCloseHandler() {
    static ClassCallbacks callbacks;
    return callbacks;
}

bool Preloader::ProcessEndRequested() { return EndRequested(); }

bool Preloader::EndProcessIfRequested() {
    if (!EndRequested()) return false;
    // The request is not cleared here, so where this call returns, later calls still answer true.
    Engine::Application::TerminateProcess();
    return true;
}

void Preloader::ClearProcessEndRequest() { EndRequested() = false; }

void Preloader::SetParts(Engine::UiImage* progress, Engine::GameObject* overlay, Engine::GameObject* text) {
    _progress = progress;
    _overlay = overlay;
    _text = text;
}

void Preloader::Init() {
    (void)VeloraPlayerProfile::Initialize();
    ShowOverlay(false);
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::SceneSwitcherEvent>(this, &Preloader::OnSceneSwitcherEvent);
        _listening = true;
    }
}

void Preloader::OnApplicationQuit() { _quitting = true; }

void Preloader::OnDestroy() {
    // Taken before the base class teardown, so that it describes the state on entry.
    const bool installed = InstalledInstance() == this;
    ApplicationSingleton::OnDestroy();
    if (_listening) {
        _listening = false;
        if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::SceneSwitcherEvent>(this, &Preloader::OnSceneSwitcherEvent);
        }
    }
    // Only a request: the teardown goes on, so that every destroy hook still runs.
    if (installed && _quitting) EndRequested() = true;
}

void Preloader::SetFill(float fill) {
    // The raw value is kept and only the image gets the clamped one.
    _fill = fill;
    if (Engine::UiImage* bar = _progress.Get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void Preloader::ShowOverlay(bool shown) {
    _shown = shown;
    if (Engine::GameObject* overlay = _overlay.Get()) overlay->SetActive(shown);
}

void Preloader::OnSceneSwitcherEvent(const Tessel::SceneSwitcherEvent& switcherEvent) {
    switch (switcherEvent.EventSubtype()) {
        case Tessel::SceneSwitcherEventType::SceneSwitchingStarted:
            // A close left running would go on adding to the new bar and then hide its overlay. A
            // stopped routine never reaches its own reset of _closing, hence the next line.
            StopRoutine(_close);
            _closing = false;
            SetFill(0.0f);
            ShowOverlay(true);
            return;
        case Tessel::SceneSwitcherEventType::SceneSwitchingProgress:
            // The whole progress is compared with the halved fill: 0.6 gives 0.3, and 1.0 ends at
            // 0.5, where CloseRoutine starts.
            if (switcherEvent.Progress() > _fill) SetFill(switcherEvent.Progress() / 2.0f);
            return;
        case Tessel::SceneSwitcherEventType::SceneSwitchingComplete:
            // A repeated completion event starts no second routine.
            if (_shown && !_closing) {
                _closing = true;
                _close = StartRoutine(CloseRoutine());
            }
            return;
    }
    Engine::Log::Error(Engine::Log::Format("Preloader: unknown scene switcher event {}",
                                           static_cast<int>(switcherEvent.EventSubtype())));
}

Engine::Routine Preloader::CloseRoutine() {
    SetFill(kCloseStart);
    // Six steps reach 0.98 and the seventh 1.06, which ends the loop.
    while (_fill < 1.0f) {
        co_await Engine::WaitForSecondsRealtime(kStepSeconds);
        SetFill(_fill + kStep);
    }
    // Cleared before the callbacks, which therefore see Closing() false while OverlayShown() is
    // still true.
    _closing = false;
    PreloaderCloseHandler().Invoke();
    ShowOverlay(false);
    if (Engine::GameObject* text = _text.Get()) text->SetActive(true);
}

}  // namespace Velora
