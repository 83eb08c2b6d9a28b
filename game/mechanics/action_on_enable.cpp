// ActionOnEnable: the real-time wait after each enable.
#include "game/mechanics/action_on_enable.h"

#include "engine/object/game_object.h"

namespace Velora {

// Invokes the action list on enable, directly or through a routine that waits first.
VELORA_REGISTER_CLASS(ActionOnEnable)

void ActionOnEnable::OnEnable() {
    if (delay > 0.0f && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(InvokeAfterDelay(delay));
    } else {
        _event.Invoke(this);
    }
}

// The delay is passed by value, so SetDelay does not alter a wait already running.
Engine::Routine ActionOnEnable::InvokeAfterDelay(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    _event.Invoke(this);
}

}  // namespace Velora
