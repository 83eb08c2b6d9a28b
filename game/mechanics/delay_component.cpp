// DelayComponent: choosing the winning link.
#include "game/mechanics/delay_component.h"

namespace Velora {

// Looks up the entered state in the chain and starts the wait towards the following link.
VELORA_REGISTER_CLASS(DelayComponent)

void DelayComponent::OnOwnStateChanged(const std::string& stateName) {
    // Comparing i + 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 0; i + 1 < stateDelays.size(); ++i) {
        const StateDelay& link = stateDelays[i];
        if (link.State != stateName || !(link.Delay > 0.0f)) continue;
        WaitThenSwitch(stateDelays[i + 1].State, link.Delay);
        return;
    }
}

}  // namespace Velora
