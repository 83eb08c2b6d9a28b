// OwnStateListener: registration while enabled and the filter for the own level object's state changes.
#include "game/mechanics/own_state_listener.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"

namespace Velora {

// Finds the level object on the same scene object once, then passes its state changes to the
// derived class while registered with the event hub. The _listening flag ties enable, disable and
// destroy together, so a registration is neither doubled nor removed twice. A derived class that
// overrides these hooks must call the base versions.
void OwnStateListener::Awake() { levelObject = GetGameObject().GetComponent<Tessel::LevelObject>(); }

void OwnStateListener::OnEnable() {
    if (_listening) return;
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelObjectEvent>(this, &OwnStateListener::OnLevelObjectEvent);
        // Set only after registering, so without a hub the next enable tries again.
        _listening = true;
    }
}

void OwnStateListener::OnDisable() { StopListening(); }

void OwnStateListener::OnDestroy() { StopListening(); }

void OwnStateListener::StopListening() {
    if (!_listening) return;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &OwnStateListener::OnLevelObjectEvent);
    }
    _listening = false;
}

void OwnStateListener::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    Tessel::LevelObject* own = levelObject.Get();
    if (own == nullptr || levelObjectEvent.Target().Get() != own) return;
    OnOwnStateChanged(own->CurrentStateName());
}

}  // namespace Velora
