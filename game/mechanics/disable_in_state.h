// DisableInState: switches its own object off when it enters a given state, ready to start over.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/mechanics/triggered_level_object.h"

namespace Velora {

// Authored: `initialState` and `targetState`. Entering `targetState` deactivates the own scene object and sets
// the level object's state name back to `initialState`; the object enters that state, announcing StateChanged,
// when it is activated again.
//
// Both happen at the end of the frame of the entry (at once when the object is already inactive): every listener
// of that StateChanged, also those registered after this component (goal triggers, other objects), must see the
// object in `targetState`, and the object's own components must not be asked to take a state while it is off.
class DisableInState : public TriggeredLevelObject {
    VELORA_CLASS(DisableInState, TriggeredLevelObject)

public:
    static void DeclareFields(Engine::Fields<DisableInState>& f) {
        f.Add("initialState", &DisableInState::initialState).Add("targetState", &DisableInState::targetState);
    }

    void SetInitialState(std::string state) { initialState = std::move(state); }
    void SetTargetState(std::string state) { targetState = std::move(state); }

protected:
    void TriggeredEvent(const Tessel::LevelObjectEvent& levelObjectEvent) override;

private:
    Engine::Routine DisableAtEndOfFrame();
    void Disable();

    std::string initialState;
    std::string targetState;
    Engine::RoutineHandle _pending;
};

}  // namespace Velora
