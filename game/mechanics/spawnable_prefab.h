// SpawnablePrefab: one object an alms box gives out — the template, where it goes and the state it starts in.
#pragma once

#include <string>
#include <string_view>

#include "engine/asset/field.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Velora {

struct SpawnablePrefab {
    Engine::Ref<Engine::GameObject> Prefab;
    // The scene object whose world position the copy takes.
    Engine::Ref<Engine::GameObject> SpawnPoint;
    // The copy's first state; empty keeps the template's.
    std::string State;

    static constexpr std::string_view kRecordName = "SpawnablePrefab";
    static void DeclareFields(Engine::Fields<SpawnablePrefab>& f) {
        f.Add("Prefab", &SpawnablePrefab::Prefab)
            .Add("SpawnPoint", &SpawnablePrefab::SpawnPoint)
            .Add("State", &SpawnablePrefab::State);
    }
};

}  // namespace Velora
