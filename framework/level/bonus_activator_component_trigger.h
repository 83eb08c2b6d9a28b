// BonusActivatorComponentTrigger: counts bonus activator events whose count of running bonuses fits a comparer.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/level/bonus_activator_component.h"
#include "framework/level/bonus_activator_component_event.h"

namespace Tessel {

// An event fits when its component still exists, the size of its ActiveBonuses satisfies
// `_activeBonusesCountValue`, and the target selection accepts the component's level object.
class BonusActivatorComponentTrigger final
    : public TriggerWithLevelObject<BonusActivatorComponentEvent, BonusActivatorComponentEventType,
                                    Engine::Ref<BonusActivatorComponent>> {
public:
    using Base = TriggerWithLevelObject<BonusActivatorComponentEvent, BonusActivatorComponentEventType,
                                        Engine::Ref<BonusActivatorComponent>>;
    VELORA_CLASS(BonusActivatorComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<BonusActivatorComponentTrigger>& f) {
        // The base trigger's fields are declared first, so the comparer follows them in field
        // order.
        DeclareTriggerFields(f);
        f.Add("_activeBonusesCountValue", &BonusActivatorComponentTrigger::_activeBonusesCountValue);
    }

    [[nodiscard]] const ValueComparer& ActiveBonusesCountValue() const { return _activeBonusesCountValue; }
    void SetActiveBonusesCountValue(ValueComparer comparer) { _activeBonusesCountValue = comparer; }

    // Reads the set as it stands when the event is handled; the event itself carries no count.
    // BonusActivated is sent after the whole record has joined, so three different bonuses
    // entering an empty set give 3, including bonuses whose costs were refused. BonusDeactivated
    // is sent after the set was cleared, so it is normally tested with 0.
    [[nodiscard]] bool EventFitsConditions(const BonusActivatorComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override {
        const BonusActivatorComponent* component = triggerEvent.Target().Get();
        // The event holds only a reference, and without the component there is neither a set to
        // count nor an object to match.
        if (component == nullptr) return false;
        const auto count = static_cast<std::int32_t>(component->ActiveBonuses().size());
        // Both tests must pass; the base's test is not run when the count does not fit.
        return _activeBonusesCountValue.IsValidValue(count) && Base::EventFitsConditions(triggerEvent, triggerHandler);
    }

    // Supplies the level object that the target selection judges. It is null once the component is
    // gone, though EventFitsConditions has already refused such an event.
    [[nodiscard]] LevelObject* GetEventLevelObject(const BonusActivatorComponentEvent& triggerEvent) const override {
        const BonusActivatorComponent* component = triggerEvent.Target().Get();
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }

private:
    ValueComparer _activeBonusesCountValue;
};

}  // namespace Tessel
