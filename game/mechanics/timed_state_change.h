// TimedStateChange: the wait of a timed state chain — after a delay the own level object moves to a target.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/mechanics/own_state_listener.h"

namespace Velora {

// Not a registered class: the chains built on it (DelayComponent, DelayComponentPro) declare `nextState` as
// their own field. WaitThenSwitch stops every pending wait of the component and, while its object is active,
// waits `delay` seconds of game time; then ArriveAtNextState runs, which by default logs
// "<current state> => <nextState>" with the object as context and sets the state.
class TimedStateChange : public OwnStateListener {
public:
    [[nodiscard]] const std::string& NextState() const { return nextState; }
    // A wait is running.
    [[nodiscard]] bool IsWaiting() const { return _wait.IsRunning(); }

protected:
    void WaitThenSwitch(std::string target, float delay);
    virtual void ArriveAtNextState();

    std::string nextState;

private:
    Engine::Routine Wait(float delay);

    Engine::RoutineHandle _wait;
};

}  // namespace Velora
