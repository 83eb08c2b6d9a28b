// SwitcherComponent: matching the completed task and its target.
#include "game/mechanics/switcher_component.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task_in_queue.h"

namespace Velora {

// Follows task events while enabled and sends the target object to a state once the chosen task
// completes on this scene object. The handler narrows each event step by step: subtype, task, then
// place of work.
VELORA_REGISTER_CLASS(SwitcherComponent)

void SwitcherComponent::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &SwitcherComponent::OnTaskEvent);
    }
}

void SwitcherComponent::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &SwitcherComponent::OnTaskEvent);
    }
}

void SwitcherComponent::OnTaskEvent(const Tessel::TaskInQueueEvent& taskEvent) {
    if (taskEvent.EventSubtype() != Tessel::TaskManagerEventType::TaskComplete) return;
    const Tessel::TaskInQueue* task = taskEvent.Target();
    // An unset turnOff is ruled out first, or it would match a queue entry whose task is null.
    if (task == nullptr || !turnOff || task->Task() != turnOff.Get()) return;
    const Tessel::LevelObject* workTarget = task->Target();
    // Compares scene objects by address, so the same task completed on another object is ignored.
    if (workTarget == nullptr || &workTarget->GetGameObject() != &GetGameObject()) return;
    if (Tessel::LevelObject* target = targetObject.Get()) target->SetState(state);
}

}  // namespace Velora
