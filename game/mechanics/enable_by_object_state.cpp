// EnableByObjectState: watching the target object and switching the listed objects.
#include "game/mechanics/enable_by_object_state.h"

#include "framework/core/event_manager.h"

namespace Velora {

// Listens for level object events between enable and disable and, when the watched object reports
// a change into the target state, switches the listed objects. Nothing is switched back when the
// target leaves that state.
VELORA_REGISTER_CLASS(EnableByObjectState)

void EnableByObjectState::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelObjectEvent>(this, &EnableByObjectState::OnLevelObjectEvent);
    }
}

void EnableByObjectState::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &EnableByObjectState::OnLevelObjectEvent);
    }
}

void EnableByObjectState::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    const Tessel::LevelObject* target = targetObject.Get();
    // The null test comes first: an event whose own target is gone would otherwise compare equal
    // to an empty target.
    if (target == nullptr || levelObjectEvent.Target().Get() != target) return;
    // The state is read from the object, not from the event, so the state held at delivery
    // decides.
    if (target->CurrentStateName() != targetState) return;
    // A copy: activating an object runs its hooks, which may change this list.
    const std::vector<Engine::Ref<Engine::GameObject>> list = objects;
    for (const Engine::Ref<Engine::GameObject>& entry : list) {
        if (Engine::GameObject* object = entry.Get()) object->SetActive(!inverse);
    }
}

}  // namespace Velora
