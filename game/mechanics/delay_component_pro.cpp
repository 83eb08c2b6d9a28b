// DelayComponentPro: choosing the winning link and the wait that moves the object on or removes it.
#include "game/mechanics/delay_component_pro.h"

#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(DelayComponentPro)

void DelayComponentPro::OnOwnStateChanged(const std::string& stateName) {
    for (const StateDelay& link : stateDelays) {
        if (link.State1 != stateName || !(link.Delay > 0.0f)) continue;
        nextState = link.State2;
        StopAllRoutines();
        _wait = {};
        if (GetGameObject().ActiveInHierarchy()) _wait = StartRoutine(WaitAndSwitch(link.Delay));
        return;
    }
}

Engine::Routine DelayComponentPro::WaitAndSwitch(float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (nextState == kDestroyState) {
        Engine::Destroy(GetGameObject());
        co_return;
    }
    Tessel::LevelObject* own = levelObject.Get();
    if (own == nullptr) co_return;
    Engine::Log::Info(own->CurrentStateName() + " => " + nextState, own);
    own->SetState(nextState);
}

}  // namespace Velora
