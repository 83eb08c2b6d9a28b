// StatedGameObjectsComponent: switching the record's objects.
#include "framework/levelobject/stated_game_objects_component.h"

#include <vector>

namespace Tessel {

VELORA_REGISTER_CLASS(StatedGameObjectsComponent)

void StatedGameObjectsComponent::SetObjectsActive(bool active) {
    // A copy: switching an object runs its hooks, which may change this component's records.
    const std::vector<Engine::Ref<Engine::GameObject>> objects = CurrentState()->GameObjects();
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace Tessel
