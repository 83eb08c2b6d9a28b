// DisableByResourceEvent: matching the resource kind and switching the listed objects off.
#include "game/mechanics/disable_by_resource_event.h"

#include "framework/core/event_manager.h"

namespace Velora {

VELORA_REGISTER_CLASS(DisableByResourceEvent)

void DisableByResourceEvent::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::ResourceValueEvent>(this, &DisableByResourceEvent::OnResourceValueEvent);
    }
}

void DisableByResourceEvent::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &DisableByResourceEvent::OnResourceValueEvent);
    }
}

void DisableByResourceEvent::OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent) {
    const Tessel::Resource* watched = targetResourceValue.Resource();
    const Tessel::ResourceValue* value = resourceEvent.Target();
    if (watched == nullptr || value == nullptr || value->Resource() != watched) return;
    // A copy: deactivating an object runs its hooks, which may change this list (or disable this component).
    const std::vector<Engine::Ref<Engine::GameObject>> list = targetObjects;
    for (const Engine::Ref<Engine::GameObject>& entry : list) {
        if (Engine::GameObject* object = entry.Get()) object->SetActive(false);
    }
}

}  // namespace Velora
