// DelayComponent: choosing the winning link and the wait that moves the object on.
#include "game/mechanics/delay_component.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(DelayComponent)

void DelayComponent::OnOwnStateChanged(const std::string& stateName) {
    for (std::size_t i = 0; i + 1 < stateDelays.size(); ++i) {
        const StateDelay& link = stateDelays[i];
        if (link.State != stateName || !(link.Delay > 0.0f)) continue;
        nextState = stateDelays[i + 1].State;
        StopAllRoutines();
        _wait = {};
        if (GetGameObject().ActiveInHierarchy()) _wait = StartRoutine(WaitAndSwitch(link.Delay));
        return;
    }
}

Engine::Routine DelayComponent::WaitAndSwitch(float delay) {
    co_await Engine::WaitForSeconds(delay);
    Tessel::LevelObject* own = levelObject.Get();
    if (own == nullptr) co_return;
    Engine::Log::Info(own->CurrentStateName() + " => " + nextState, own);
    own->SetState(nextState);
}

}  // namespace Velora
