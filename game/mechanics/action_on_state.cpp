// ActionOnState: the state test and the real-time wait before the action list.
#include "game/mechanics/action_on_state.h"

#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(ActionOnState)

void ActionOnState::TriggeredEvent(const Tessel::LevelObjectEvent& /*levelObjectEvent*/) {
    const Tessel::LevelObject* own = GetLevelObject();
    if (own == nullptr || own->CurrentStateName() != targetState) return;
    if (delay > 0.0f && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(InvokeAfterDelay(delay));
    } else {
        _event.Invoke(this);
    }
}

Engine::Routine ActionOnState::InvokeAfterDelay(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    _event.Invoke(this);
}

}  // namespace Velora
