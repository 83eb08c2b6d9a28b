// TriggeredLevelObject: listening to the own level object and passing its state changes on.
#include "game/mechanics/triggered_level_object.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"

namespace Velora {

// Ties a component to the level object beside it: creation looks that object up and subscribes to
// the shared event hub, the handler narrows the hub's events to state changes of that one object,
// and destruction unsubscribes.
VELORA_REGISTER_CLASS(TriggeredLevelObject)

void TriggeredLevelObject::Awake() {
    levelObject = GetGameObject().GetComponent<Tessel::LevelObject>();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelObjectEvent>(this, &TriggeredLevelObject::OnLevelObjectEvent);
        _listening = true;
    }
}

void TriggeredLevelObject::OnDestroy() {
    if (!_listening) return;
    // When no hub is installed any more, there is nothing to unsubscribe from.
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &TriggeredLevelObject::OnLevelObjectEvent);
    }
    _listening = false;
}

void TriggeredLevelObject::TriggeredEvent(const Tessel::LevelObjectEvent& /*levelObjectEvent*/) {}

void TriggeredLevelObject::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    // The hub carries events of other level objects too, so the target is compared by identity.
    // The first test keeps an empty target from matching an empty own reference.
    if (!levelObject || levelObjectEvent.Target().Get() != levelObject.Get()) return;
    TriggeredEvent(levelObjectEvent);
}

}  // namespace Velora
