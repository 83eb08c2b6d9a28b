// HealthComponent: activation, click damage and Modify.
#include "framework/levelobject/health_component.h"

#include <algorithm>

#include "framework/core/event_manager.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/health_component_event.h"

namespace Tessel {

VELORA_REGISTER_CLASS(HealthComponent)

float HealthComponent::MaximumHealth() const {
    const HealthComponentState* record = CurrentState();
    return record != nullptr ? record->MaximumHealth() : 0.0f;
}

float HealthComponent::ClickDamage() const {
    const HealthComponentState* record = CurrentState();
    return record != nullptr ? record->ClickDamage() : 0.0f;
}

void HealthComponent::Modify(float value) {
    if (CurrentState() == nullptr) return;
    // Not std::clamp: an authored negative maximum must not make the bounds cross.
    _currentHealth = std::max(0.0f, std::min(_currentHealth + value, MaximumHealth()));
    Announce();
}

void HealthComponent::ActivateCurrentState() {
    const HealthComponentState& record = *CurrentState();
    _currentHealth = record.MaximumHealth();
    // Listening before the announcement: a listener of HealthChanged may move the object on at once, and the
    // deactivation that follows must find the listener to remove.
    if (record.StateType() == HealthComponentStateType::DamagedByClick) {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<LevelMouseEvent>(this, &HealthComponent::OnLevelMouseEvent);
        }
    }
    Announce();
}

void HealthComponent::DeactivateCurrentState() {
    if (CurrentState()->StateType() != HealthComponentStateType::DamagedByClick) return;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LevelMouseEvent>(this, &HealthComponent::OnLevelMouseEvent);
    }
}

void HealthComponent::OnLevelMouseEvent(const LevelMouseEvent& mouseEvent) {
    if (mouseEvent.EventSubtype() != LevelMouseEventType::MouseDown) return;
    const LevelObject* own = GetLevelObject();
    if (own == nullptr || mouseEvent.Target().Get() != static_cast<const IOnLevelMouseHandler*>(own)) return;
    Modify(-ClickDamage());
}

void HealthComponent::Announce() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(
            HealthComponentEvent(HealthComponentEventType::HealthChanged, Engine::Ref<HealthComponent>(this)));
    }
}

}  // namespace Tessel
