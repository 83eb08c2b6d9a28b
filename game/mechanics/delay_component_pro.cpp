// DelayComponentPro: choosing the winning link, and removing the object for a "Destroy" target.
#include "game/mechanics/delay_component_pro.h"

#include "engine/object/find.h"
#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(DelayComponentPro)

void DelayComponentPro::OnOwnStateChanged(const std::string& stateName) {
    for (const StateDelay& link : stateDelays) {
        if (link.State1 != stateName || !(link.Delay > 0.0f)) continue;
        WaitThenSwitch(link.State2, link.Delay);
        return;
    }
}

void DelayComponentPro::ArriveAtNextState() {
    if (nextState == kDestroyState) {
        Engine::Destroy(GetGameObject());
        return;
    }
    TimedStateChange::ArriveAtNextState();
}

}  // namespace Velora
