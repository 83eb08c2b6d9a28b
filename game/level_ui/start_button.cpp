// StartButton: when the click-to-start window shows and what its click does.
#include "game/level_ui/start_button.h"

#include "framework/core/base_trigger.h"
#include "framework/core/event_manager.h"
#include "framework/level/level.h"
#include "game/level_ui/start_game_button_event.h"

namespace Velora {

// Opens a window when the level configuration's trigger completes, and announces the player's
// click. Start creates the trigger handler, whose completion comes back through the event hub and
// shows the window; Click sends the start event, stops the handler and closes the window.
VELORA_REGISTER_CLASS(StartButton)

StartButton::~StartButton() = default;

void StartButton::Start() {
    const Tessel::Level* level = Tessel::Level::Instance();
    config = level != nullptr ? dynamic_cast<VeloraLevelConfig*>(level->LevelConfig()) : nullptr;
    if (!config || config->ShowClickToStartTrigger() == nullptr) return;
    Tessel::EventManager* hub = Tessel::EventManager::Instance();
    if (hub == nullptr) return;
    // Listening before the handler starts: a trigger that already holds completes inside Start.
    hub->AddEventListener<Tessel::TriggerHandlerEvent>(this, &StartButton::OnTriggerHandlerEvent);
    // Set only once the listener is registered, so StopListening does nothing after the early
    // returns above.
    _listening = true;
    // Stored before it is started, because a completion raised inside Start is compared with this
    // pointer.
    showWindowTrigger = config->ShowClickToStartTrigger()->GetHandler();
    if (showWindowTrigger) showWindowTrigger->Start();
}

void StartButton::OnTriggerHandlerEvent(const Tessel::TriggerHandlerEvent& triggerHandlerEvent) {
    if (triggerHandlerEvent.EventSubtype() != Tessel::TriggerHandlerEventType::TriggerHandlerComplete) return;
    // The hub also delivers the completions of other handlers, so only this window's own may open
    // it.
    if (showWindowTrigger == nullptr || triggerHandlerEvent.Target() != showWindowTrigger.get()) return;
    Show();
}

void StartButton::Click() {
    if (isShowed) return;
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->DispatchEvent(StartGameButtonEvent(StartGameButtonEventType::ClickToStart));
    }
    if (showWindowTrigger) showWindowTrigger->Stop();
    isShowed = true;
    Close();
}

void StartButton::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::TriggerHandlerEvent>(this, &StartButton::OnTriggerHandlerEvent);
    }
}

void StartButton::OnDestroy() {
    // Listening ends first, so nothing the handler raises while stopping can show a window that is
    // being destroyed.
    StopListening();
    if (showWindowTrigger) showWindowTrigger->Stop();
    showWindowTrigger.reset();
    Window::OnDestroy();
}

}  // namespace Velora
