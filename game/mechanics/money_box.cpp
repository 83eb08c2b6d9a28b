// MoneyBox: copying the listed templates in order, with their effect and first states.
#include "game/mechanics/money_box.h"

#include "engine/log/log.h"
#include "engine/object/instantiate.h"
#include "engine/object/transform.h"
#include "framework/levelobject/level_object.h"

namespace Velora {

// On entry into the final state, walks the authored entries and for each one makes the object,
// then the optional effect, then hands over the first state. The base class filters the events, so
// only changes of the own level object arrive here. Nothing records that the objects were given
// out, so each further entry into the state gives them again.
VELORA_REGISTER_CLASS(MoneyBox)

void MoneyBox::OnOwnStateChanged(const std::string& stateName) {
    if (stateName != kFinalState) return;
    // Copies: the new objects' hooks run inside Instantiate and may reach this component.
    const std::vector<SpawnablePrefab> entries = spawnablePrefabs;
    const Engine::Ref<Engine::GameObject> effect = particles;
    for (const SpawnablePrefab& entry : entries) {
        const Engine::GameObject* original = entry.Prefab.Get();
        if (original == nullptr) {
            Engine::Log::Error("MoneyBox entry without a prefab on " + GetGameObject().Name(), this);
            continue;
        }
        const Engine::GameObject* point = entry.SpawnPoint.Get();
        const Engine::Vec3 position = point != nullptr ? point->GetTransform().Position() : GetTransform().Position();
        Engine::GameObject& copy = Engine::Instantiate(*original, position, original->GetTransform().LocalRotation());
        // Resolved anew for each entry, since hooks run by an earlier copy may have destroyed the
        // template.
        if (const Engine::GameObject* particlesTemplate = effect.Get()) {
            Engine::Instantiate(*particlesTemplate, copy.GetTransform().LocalPosition(),
                                particlesTemplate->GetTransform().LocalRotation());
        }
        // An empty State skips only this last step; the object and its effect already exist.
        if (entry.State.empty()) continue;
        if (Tessel::LevelObject* spawned = copy.GetComponent<Tessel::LevelObject>()) {
            spawned->SetInitialStateName(entry.State);
        }
    }
}

}  // namespace Velora
