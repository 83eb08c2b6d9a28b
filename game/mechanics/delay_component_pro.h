// DelayComponentPro: timed state changes with self-contained links — a state, a delay and where it leads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/field.h"
#include "framework/core/inherited_field.h"
#include "game/mechanics/timed_state_change.h"

namespace Velora {

// Authored: `stateDelays` (links {State1, Delay, State2}) and `nextState` (the target of the wait in force).
//
// On a StateChanged of the own level object the first link whose State1 is the new state and whose Delay is
// above 0 wins: every pending wait of this component stops and a wait of Delay seconds of game time starts.
// When it ends, a State2 of "Destroy" destroys the component's scene object; any other State2 is logged as
// "<current state> => <State2>" and set. A state without a winning link stops nothing.
class DelayComponentPro : public TimedStateChange {
    VELORA_CLASS(DelayComponentPro, Engine::Behaviour)

public:
    // The target that removes the object instead of naming a state.
    static constexpr std::string_view kDestroyState = "Destroy";

    struct StateDelay {
        std::string State1;
        // Seconds of game time; a link whose delay is not above 0 starts no wait.
        float Delay = 0.0f;
        std::string State2;

        static constexpr std::string_view kRecordName = "StateDelay";
        static void DeclareFields(Engine::Fields<StateDelay>& f) {
            f.Add("State1", &StateDelay::State1).Add("Delay", &StateDelay::Delay).Add("State2", &StateDelay::State2);
        }
    };

    static void DeclareFields(Engine::Fields<DelayComponentPro>& f) {
        f.Add("stateDelays", &DelayComponentPro::stateDelays);
        Tessel::AddInheritedField(f, "nextState", &DelayComponentPro::nextState);
    }

    [[nodiscard]] const std::vector<StateDelay>& StateDelays() const { return stateDelays; }
    void SetStateDelays(std::vector<StateDelay> delays) { stateDelays = std::move(delays); }

protected:
    void OnOwnStateChanged(const std::string& stateName) override;
    void ArriveAtNextState() override;

private:
    std::vector<StateDelay> stateDelays;
};

}  // namespace Velora
