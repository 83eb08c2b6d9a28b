// StateSwitcher: the first matching pair sends the target to its state.
#include "game/mechanics/state_switcher.h"

namespace Velora {

VELORA_REGISTER_CLASS(StateSwitcher)

void StateSwitcher::OnOwnStateChanged(const std::string& stateName) {
    for (const StatePair& pair : pairsStates) {
        if (pair.State1 != stateName) continue;
        if (Tessel::LevelObject* target = targetObject.Get()) target->SetState(pair.State2);
        return;
    }
}

}  // namespace Velora
