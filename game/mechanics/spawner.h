// Spawner: makes a copy of a template at its own position when an authored action asks for one.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace Velora {

// Authored: `prefab` (the template). Spawn() (declared for action lists): after 0.5 s of game time, a copy of
// `prefab` is made as a root of the active scene at the spawner's world position, with the template's rotation.
// Every call makes one copy. A spawner without a template logs an error and makes nothing.
class Spawner : public Engine::Behaviour {
    VELORA_CLASS(Spawner, Engine::Behaviour)

public:
    static constexpr float kSpawnDelay = 0.5f;

    static void DeclareFields(Engine::Fields<Spawner>& f) { f.Add("prefab", &Spawner::prefab); }
    static void DeclareMethods(Engine::Methods<Spawner>& m) { m.Add("Spawn", &Spawner::Spawn); }

    void Spawn();

    void SetPrefab(Engine::GameObject* original) { prefab = original; }

private:
    Engine::Routine SpawnAfterDelay();

    Engine::Ref<Engine::GameObject> prefab;
};

}  // namespace Velora
