// HealthAreaComponentTrigger: the tick-count test.
#include "framework/levelobject/health_area_component_trigger.h"

namespace Tessel {

// Tests a health area's event by the tick count and finds the level object behind it. Both methods
// start from the event's handle, which is empty once the area is destroyed.
VELORA_REGISTER_CLASS(HealthAreaComponentTrigger)

bool HealthAreaComponentTrigger::EventFitsConditions(const HealthAreaComponentEvent& triggerEvent,
                                                     const Handler& triggerHandler) const {
    const HealthAreaComponent* component = triggerEvent.Target().Get();
    // The count is read from the living area, not from the event, which carries none.
    if (component == nullptr || !_modifyTimesCounterValue.IsValidValue(component->ModifyTimesCounter())) return false;
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

LevelObject* HealthAreaComponentTrigger::GetEventLevelObject(const HealthAreaComponentEvent& triggerEvent) const {
    const HealthAreaComponent* component = triggerEvent.Target().Get();
    return component != nullptr ? component->GetLevelObject() : nullptr;
}

}  // namespace Tessel
