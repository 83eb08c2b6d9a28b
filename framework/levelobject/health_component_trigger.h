// HealthComponentTrigger: counts health changes whose new health fits a comparer, for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/levelobject/health_component.h"
#include "framework/levelobject/health_component_event.h"

namespace Tessel {

// An event fits when its component still exists, its current health satisfies `_healthValue`, and the target
// selection accepts the component's level object.
class HealthComponentTrigger final
    : public TriggerWithLevelObject<HealthComponentEvent, HealthComponentEventType, Engine::Ref<HealthComponent>> {
public:
    using Base = TriggerWithLevelObject<HealthComponentEvent, HealthComponentEventType, Engine::Ref<HealthComponent>>;
    VELORA_CLASS(HealthComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<HealthComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_healthValue", &HealthComponentTrigger::_healthValue);
    }

    [[nodiscard]] const ValueComparer& HealthValue() const { return _healthValue; }
    void SetHealthValue(ValueComparer comparer) { _healthValue = comparer; }

    [[nodiscard]] bool EventFitsConditions(const HealthComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    [[nodiscard]] LevelObject* GetEventLevelObject(const HealthComponentEvent& triggerEvent) const override;

private:
    ValueComparer _healthValue;
};

}  // namespace Tessel
