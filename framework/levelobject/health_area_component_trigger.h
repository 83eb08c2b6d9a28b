// HealthAreaComponentTrigger: counts health-area ticks whose tick count fits a comparer.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/levelobject/health_area_component.h"
#include "framework/levelobject/health_area_component_event.h"

namespace Tessel {

// An event fits when its area still exists, its ModifyTimesCounter satisfies `_modifyTimesCounterValue`, and the
// target selection accepts the area's level object.
class HealthAreaComponentTrigger final
    : public TriggerWithLevelObject<HealthAreaComponentEvent, HealthAreaComponentEventType,
                                    Engine::Ref<HealthAreaComponent>> {
public:
    using Base = TriggerWithLevelObject<HealthAreaComponentEvent, HealthAreaComponentEventType,
                                        Engine::Ref<HealthAreaComponent>>;
    VELORA_CLASS(HealthAreaComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<HealthAreaComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_modifyTimesCounterValue", &HealthAreaComponentTrigger::_modifyTimesCounterValue);
    }

    [[nodiscard]] const ValueComparer& ModifyTimesCounterValue() const { return _modifyTimesCounterValue; }
    void SetModifyTimesCounterValue(ValueComparer comparer) { _modifyTimesCounterValue = comparer; }

    [[nodiscard]] bool EventFitsConditions(const HealthAreaComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    [[nodiscard]] LevelObject* GetEventLevelObject(const HealthAreaComponentEvent& triggerEvent) const override;

private:
    ValueComparer _modifyTimesCounterValue;
};

}  // namespace Tessel
