// ActionOnEnable: invokes an authored action list every time the component is enabled.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/routine/routine.h"
#include "game/mechanics/action_list.h"

namespace Velora {

// Authored: `_event` and `delay` (seconds of real time). Each enable invokes `_event` once after `delay` (at once
// when `delay` is not above 0). A pending wait dies when the object is deactivated, not when only this component
// is disabled.
class ActionOnEnable : public Engine::Behaviour {
    VELORA_CLASS(ActionOnEnable, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ActionOnEnable>& f) {
        f.Add("_event", &ActionOnEnable::_event).Add("delay", &ActionOnEnable::delay);
    }

    void OnEnable() override;

    [[nodiscard]] ActionList& Event() { return _event; }
    void SetDelay(float seconds) { delay = seconds; }

private:
    Engine::Routine InvokeAfterDelay(float seconds);

    ActionList _event;
    float delay = 0.0f;
};

}  // namespace Velora
