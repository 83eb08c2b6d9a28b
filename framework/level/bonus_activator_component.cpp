// BonusActivatorComponent: activation at the end of the frame, the set of running bonuses, and the trigger's
// registration.
#include "framework/level/bonus_activator_component.h"

#include <algorithm>

#include "framework/core/event_manager.h"
#include "framework/level/bonus_activator_component_event.h"
#include "framework/level/bonus_activator_component_trigger.h"

// Activates the bonuses of the component's current record and keeps the set of those still
// running. OnActivationComplete fills the set and then subscribes to BonusEvent, through which
// OnBonusEvent drops bonuses that end. DeactivateCurrentState unsubscribes first and, for
// DeactivateWithComponent, ends whatever the set still holds.
VELORA_REGISTER_CLASS(Tessel::BonusActivatorComponent)
VELORA_REGISTER_CLASS(Tessel::BonusActivatorComponentTrigger)

namespace Tessel {

void BonusActivatorComponent::OnActivationComplete() {
    const BonusActivatorComponentState* state = CurrentState();
    if (state == nullptr || !Active()) return;
    for (const Engine::Ref<Bonus>& entry : state->Bonuses()) {
        Bonus* bonus = entry.Get();
        if (bonus == nullptr) continue;
        bonus->Activate();
        // A bonus listed twice, or left in the set by an earlier OnlyActivate record, is activated
        // again but stored once.
        if (std::find(_activeBonuses.begin(), _activeBonuses.end(), bonus) == _activeBonuses.end()) {
            _activeBonuses.emplace_back(bonus);
        }
    }
    Announce(BonusActivatorComponentEventType::BonusActivated);
    if (EventManager* hub = EventManager::Instance()) {
        // Removing first keeps a single subscription even if this runs twice without StopListening
        // in between.
        hub->RemoveEventListener<BonusEvent>(this, &BonusActivatorComponent::OnBonusEvent);
        hub->AddEventListener<BonusEvent>(this, &BonusActivatorComponent::OnBonusEvent);
    }
}

void BonusActivatorComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    if (CurrentState() == nullptr || bonusEvent.EventSubtype() != BonusEventType::Deactivated) return;
    const Engine::Ref<Bonus>& bonus = bonusEvent.Target();
    // References to destroyed bonuses are dropped along with the one that ended.
    std::erase_if(_activeBonuses, [&bonus](const Engine::Ref<Bonus>& entry) { return entry == bonus || !entry; });
}

void BonusActivatorComponent::DeactivateCurrentState() {
    // Must come before the loop below: each Deactivate there dispatches a BonusEvent that would
    // otherwise come back to OnBonusEvent.
    StopListening();
    const BonusActivatorComponentState* state = CurrentState();
    if (state == nullptr || state->StateType() != BonusActivatorComponentStateType::DeactivateWithComponent) return;
    // The set is moved out before any bonus ends, so listeners called from the loop find
    // ActiveBonuses empty and cannot disturb the iteration.
    const std::vector<Engine::Ref<Bonus>> running = std::move(_activeBonuses);
    _activeBonuses.clear();
    for (const Engine::Ref<Bonus>& entry : running) {
        if (Bonus* bonus = entry.Get()) bonus->Deactivate();
    }
    if (EventManager::InstalledInstance() != nullptr) Announce(BonusActivatorComponentEventType::BonusDeactivated);
}

void BonusActivatorComponent::StopListening() {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<BonusEvent>(this, &BonusActivatorComponent::OnBonusEvent);
    }
}

void BonusActivatorComponent::Announce(BonusActivatorComponentEventType eventType) {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(BonusActivatorComponentEvent(eventType, Engine::Ref<BonusActivatorComponent>(this)));
    }
}

}  // namespace Tessel
