// ActionOnState: invokes an authored action list when its own level object enters a given state.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/mechanics/action_list.h"
#include "game/mechanics/triggered_level_object.h"

namespace Velora {

// Authored: `_event` (the action list), `delay` (seconds of real time, so a paused game still runs it) and
// `targetState`. Each entry into `targetState` invokes `_event` once after `delay` (at once when `delay` is not
// above 0, or when the object is inactive and no wait can run); entries do not cancel each other's waits. A wait
// dies with the object's deactivation.
class ActionOnState : public TriggeredLevelObject {
    VELORA_CLASS(ActionOnState, TriggeredLevelObject)

public:
    static void DeclareFields(Engine::Fields<ActionOnState>& f) {
        f.Add("_event", &ActionOnState::_event)
            .Add("delay", &ActionOnState::delay)
            .Add("targetState", &ActionOnState::targetState);
    }

    [[nodiscard]] ActionList& Event() { return _event; }
    void SetDelay(float seconds) { delay = seconds; }
    void SetTargetState(std::string state) { targetState = std::move(state); }

protected:
    void TriggeredEvent(const Tessel::LevelObjectEvent& levelObjectEvent) override;

private:
    Engine::Routine InvokeAfterDelay(float seconds);

    ActionList _event;
    float delay = 0.0f;
    std::string targetState;
};

}  // namespace Velora
