// UpgradableComponent: announces an upgradable building to the level mechanics that hide and show it with its area.
#pragma once

#include "engine/object/behaviour.h"
#include "game/mechanics/spawn_handler.h"

namespace Velora {

// No authored fields. When it starts it raises the class-wide SpawnHandler() with its scene object.
class UpgradableComponent : public Engine::Behaviour {
    VELORA_CLASS(UpgradableComponent, Engine::Behaviour)

public:
    static Velora::SpawnHandler& SpawnHandler();

    void Start() override;
};

}  // namespace Velora
