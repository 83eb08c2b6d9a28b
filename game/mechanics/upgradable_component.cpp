// UpgradableComponent: the class-wide list and the announcement at start.
#include "game/mechanics/upgradable_component.h"

#include "engine/object/game_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(UpgradableComponent)

Velora::SpawnHandler& UpgradableComponent::SpawnHandler() {
    static Velora::SpawnHandler handler;
    return handler;
}

void UpgradableComponent::Start() { SpawnHandler().Invoke(GetGameObject()); }

}  // namespace Velora
