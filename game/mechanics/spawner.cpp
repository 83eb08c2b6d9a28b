// Spawner: the game-time wait and the copy.
#include "game/mechanics/spawner.h"

#include "engine/log/log.h"
#include "engine/object/instantiate.h"
#include "engine/object/transform.h"

namespace Velora {

// Makes a delayed copy of a template; each call starts its own wait, so calls may overlap.
VELORA_REGISTER_CLASS(Spawner)

void Spawner::Spawn() {
    if (!prefab) {
        Engine::Log::Error("Spawner without a prefab on " + GetGameObject().Name(), this);
        return;
    }
    StartRoutine(SpawnAfterDelay());
}

Engine::Routine Spawner::SpawnAfterDelay() {
    co_await Engine::WaitForSeconds(kSpawnDelay);
    const Engine::GameObject* original = prefab.Get();
    // The template may have been destroyed or cleared during the wait; the routine then ends
    // without logging.
    if (original == nullptr) co_return;
    Engine::Instantiate(*original, GetTransform().Position(), original->GetTransform().LocalRotation());
}

}  // namespace Velora
