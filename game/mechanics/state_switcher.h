// StateSwitcher: moves another level object to a state whenever its own level object enters a paired state.
#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "game/mechanics/own_state_listener.h"
#include "game/mechanics/state_pair.h"

namespace Velora {

// Authored: `pairsStates` and `targetObject`. While enabled, each state its own level object enters is looked up
// in the pairs in order; the first pair whose State1 names it sets `targetObject`'s state to its State2.
class StateSwitcher : public OwnStateListener {
    VELORA_CLASS(StateSwitcher, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<StateSwitcher>& f) {
        f.Add("pairsStates", &StateSwitcher::pairsStates).Add("targetObject", &StateSwitcher::targetObject);
    }

    void SetPairsStates(std::vector<StatePair> pairs) { pairsStates = std::move(pairs); }
    void SetTargetObject(Tessel::LevelObject* target) { targetObject = target; }

protected:
    void OnOwnStateChanged(const std::string& stateName) override;

private:
    std::vector<StatePair> pairsStates;
    Engine::Ref<Tessel::LevelObject> targetObject;
};

}  // namespace Velora
