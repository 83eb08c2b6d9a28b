// WorkTrigger: the first progress of the own work component.
#include "game/mechanics/work_trigger.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/economy/work_component.h"
#include "framework/level/level.h"

namespace Velora {

// Rewards the first progress of work on this object: enabling subscribes to the event hub, the
// handler filters out other objects' events, and granting the reward disables the component, which
// unsubscribes it again.
VELORA_REGISTER_CLASS(WorkTrigger)

void WorkTrigger::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::WorkComponentEvent>(this, &WorkTrigger::OnWorkEvent);
    }
}

void WorkTrigger::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::WorkComponentEvent>(this, &WorkTrigger::OnWorkEvent);
    }
}

void WorkTrigger::OnWorkEvent(const Tessel::WorkComponentEvent& workEvent) {
    if (workEvent.EventSubtype() != Tessel::WorkComponentEventType::WorkProgress) return;
    const Tessel::WorkComponent* work = workEvent.Target().Get();
    // The owner is compared by address. Progress reported while WorkStarted is still false is
    // ignored and leaves the trigger armed.
    if (work == nullptr || &work->GetGameObject() != &GetGameObject() || !work->WorkStarted()) return;
    // Disabled first: the resource change below may lead back here through other listeners.
    SetEnabled(false);
    // Without a level or a resource nothing is granted, yet the component is already disabled, so
    // this one chance is used up until it is enabled again.
    if (Tessel::Level* level = Tessel::Level::Instance(); level != nullptr && resource) {
        level->ModifyResourceCount(resource.Get(), 1.0f);
    }
}

}  // namespace Velora
