// DelayComponent: a timed state chain — each listed state is left for the next one after its delay.
#pragma once

#include <string>
#include <vector>

#include "framework/core/inherited_field.h"
#include "game/mechanics/state_delay.h"
#include "game/mechanics/timed_state_change.h"

namespace Velora {

// Authored: `stateDelays` (the chain, in order) and `nextState` (overwritten when a wait starts).
//
// On a StateChanged of the own level object the links 0 … count − 2 are walked in order; the first whose State
// is the new state and whose Delay is above 0 wins: `nextState` becomes the State of the following link, every
// pending wait of this component stops and a wait of Delay seconds of game time starts. When it ends, the line
// "<current state> => <nextState>" is logged with the object as context and the object is set to `nextState`.
// The last link only names a target. A state without a winning link stops nothing: a pending wait runs on
// (content adds a link with a tiny delay where entering a state must cancel the wait).
class DelayComponent : public TimedStateChange {
    VELORA_CLASS(DelayComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<DelayComponent>& f) {
        f.Add("stateDelays", &DelayComponent::stateDelays);
        Tessel::AddInheritedField(f, "nextState", &DelayComponent::nextState);
    }

    [[nodiscard]] const std::vector<StateDelay>& StateDelays() const { return stateDelays; }
    void SetStateDelays(std::vector<StateDelay> delays) { stateDelays = std::move(delays); }

protected:
    void OnOwnStateChanged(const std::string& stateName) override;

private:
    std::vector<StateDelay> stateDelays;
};

}  // namespace Velora
