// HealthComponentTrigger: the health test.
#include "framework/levelobject/health_component_trigger.h"

namespace Tessel {

// Tests a health change against a comparer and finds the level object behind it. Both methods go
// through the event's handle and treat a destroyed component as no match.
VELORA_REGISTER_CLASS(HealthComponentTrigger)

bool HealthComponentTrigger::EventFitsConditions(const HealthComponentEvent& triggerEvent,
                                                 const Handler& triggerHandler) const {
    const HealthComponent* component = triggerEvent.Target().Get();
    // Compares the health at the moment of the test; the event itself carries no value.
    if (component == nullptr || !_healthValue.IsValidValue(component->CurrentHealth())) return false;
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

LevelObject* HealthComponentTrigger::GetEventLevelObject(const HealthComponentEvent& triggerEvent) const {
    const HealthComponent* component = triggerEvent.Target().Get();
    return component != nullptr ? component->GetLevelObject() : nullptr;
}

}  // namespace Tessel
