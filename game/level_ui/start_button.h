// StartButton: the "click to start" window that holds a level until the player is ready.
#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/trigger_handler_event.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window in a level scene. When it starts, the running level's configuration must be a VeloraLevelConfig with
// a ShowClickToStartTrigger; then a handler of that trigger is made, listened to and started, and the window shows
// when the handler completes. Without either the window never shows (the level has no click-to-start step).
// Click(): dispatches StartGameButtonEvent ClickToStart (the level's start trigger may count it), stops the
// handler, sets IsShowed and closes the window; once IsShowed a further click does nothing. Destroyed, it stops
// listening and stops its handler.
class StartButton : public Window {
    VELORA_CLASS(StartButton, Window)

public:
    static void DeclareMethods(Engine::Methods<StartButton>& m) {
        m.Add("Click", &StartButton::Click).Add("Close", &StartButton::Close);
    }

    StartButton() = default;
    StartButton(const StartButton&) = delete;
    StartButton& operator=(const StartButton&) = delete;
    ~StartButton() override;

    void Start() override;
    void OnDestroy() override;

    void Click();

    // The player has clicked it.
    [[nodiscard]] bool IsShowed() const { return isShowed; }
    [[nodiscard]] VeloraLevelConfig* Config() const { return config.Get(); }
    [[nodiscard]] Tessel::ITriggerHandler* ShowWindowTrigger() const { return showWindowTrigger.get(); }

private:
    void OnTriggerHandlerEvent(const Tessel::TriggerHandlerEvent& triggerHandlerEvent);
    void StopListening();

    bool isShowed = false;
    Engine::Ref<VeloraLevelConfig> config;
    std::unique_ptr<Tessel::ITriggerHandler> showWindowTrigger;
    bool _listening = false;
};

}  // namespace Velora
