// EnableObjects: the game-time wait and the activation of the next listed object.
#include "game/mechanics/enable_objects.h"

namespace Velora {

VELORA_REGISTER_CLASS(EnableObjects)

void EnableObjects::EnableObject() {
    if (objects.empty()) return;
    if (delayBeforeEnable > 0.0f && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(EnableAfterDelay(delayBeforeEnable));
    } else {
        EnableNext();
    }
}

Engine::Routine EnableObjects::EnableAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    EnableNext();
}

void EnableObjects::EnableNext() {
    while (!objects.empty()) {
        // Taken out of the list before it is activated: its hooks may call EnableObject again.
        Engine::Ref<Engine::GameObject> next = objects.front();
        objects.erase(objects.begin());
        if (Engine::GameObject* object = next.Get()) {
            object->SetActive(true);
            return;
        }
    }
}

}  // namespace Velora
