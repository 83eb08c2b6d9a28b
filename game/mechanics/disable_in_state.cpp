// DisableInState: deactivation and the reset of the state.
#include "game/mechanics/disable_in_state.h"

#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(DisableInState)

void DisableInState::TriggeredEvent(const Tessel::LevelObjectEvent& /*levelObjectEvent*/) {
    const Tessel::LevelObject* own = GetLevelObject();
    if (own == nullptr || own->CurrentStateName() != targetState) return;
    if (_pending.IsRunning()) return;
    if (GetGameObject().ActiveInHierarchy()) {
        _pending = StartRoutine(DisableAtEndOfFrame());
    } else {
        Disable();
    }
}

Engine::Routine DisableInState::DisableAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame{};
    Disable();
}

void DisableInState::Disable() {
    Tessel::LevelObject* own = GetLevelObject();
    if (own == nullptr) return;
    GetGameObject().SetActive(false);
    // Stored, not refreshed: the object's own components stopped listening when it was deactivated and hear the
    // StateChanged of its next activation's enable sequence.
    own->SetInitialStateName(initialState);
}

}  // namespace Velora
