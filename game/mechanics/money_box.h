// MoneyBox: an alms box that gives out its objects when its level object reaches "Final".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "game/mechanics/own_state_listener.h"
#include "game/mechanics/spawnable_prefab.h"

namespace Velora {

// Authored: `spawnablePrefabs` and `particles` (an effect template, optional). While enabled, each time its own
// level object enters "Final", every entry in order is copied as a root of the active scene at its spawn point's
// world position (the box's own position when the entry names none), the effect is copied at the new object's
// position, and a non-empty State becomes the new level object's first state (it enters it with its own enable
// sequence at the end of the frame, so it never passes through the template's state). Entries without a template
// are logged and skipped.
class MoneyBox : public OwnStateListener {
    VELORA_CLASS(MoneyBox, Engine::Behaviour)

public:
    static constexpr std::string_view kFinalState = "Final";

    static void DeclareFields(Engine::Fields<MoneyBox>& f) {
        f.Add("spawnablePrefabs", &MoneyBox::spawnablePrefabs).Add("particles", &MoneyBox::particles);
    }

    void SetSpawnablePrefabs(std::vector<SpawnablePrefab> list) { spawnablePrefabs = std::move(list); }
    void SetParticles(Engine::GameObject* effect) { particles = effect; }

protected:
    void OnOwnStateChanged(const std::string& stateName) override;

private:
    std::vector<SpawnablePrefab> spawnablePrefabs;
    Engine::Ref<Engine::GameObject> particles;
};

}  // namespace Velora
