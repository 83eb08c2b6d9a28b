// UnitsBaseComponentTrigger: counts base events at which the number of (tagged) units on the base fits.
#pragma once

#include <utility>

#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/units_base_component.h"
#include "framework/economy/units_base_component_event.h"

namespace Tessel {

// Authored fields after the general ones: `_unitsCount` (the test of the count), `_unitsTags` (which units
// count; empty: all).
class UnitsBaseComponentTrigger final
    : public TriggerWithLevelObject<UnitsBaseComponentEvent, UnitsBaseComponentEventType,
                                    Engine::Ref<UnitsBaseComponent>> {
public:
    using Base =
        TriggerWithLevelObject<UnitsBaseComponentEvent, UnitsBaseComponentEventType, Engine::Ref<UnitsBaseComponent>>;
    // Judges a base event by the number of units on the base at the moment of the test, since the
    // event carries no count; the general level object conditions are tested after that.
    VELORA_CLASS(UnitsBaseComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<UnitsBaseComponentTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_unitsCount", &UnitsBaseComponentTrigger::_unitsCount)
            .Add("_unitsTags", &UnitsBaseComponentTrigger::_unitsTags);
    }

    void SetUnitsCount(ValueComparer comparer) { _unitsCount = comparer; }
    void SetUnitsTags(TagCollection tags) { _unitsTags = std::move(tags); }

    [[nodiscard]] bool EventFitsConditions(const UnitsBaseComponentEvent& triggerEvent,
                                           const Handler& triggerHandler) const override {
        const UnitsBaseComponent* base = triggerEvent.Target().Get();
        // A base that is gone never fits. With two counted units present and a third arriving, a
        // test for 3 passes on that arrival, because the base lists the runner before it
        // dispatches. On UnitLeft the leaver is already off the list, so a base that had 3 units
        // is tested with 2.
        return base != nullptr && _unitsCount.IsValidValue(base->GetUnitsOnBaseCount(&_unitsTags)) &&
               Base::EventFitsConditions(triggerEvent, triggerHandler);
    }
    [[nodiscard]] LevelObject* GetEventLevelObject(const UnitsBaseComponentEvent& triggerEvent) const override {
        const UnitsBaseComponent* base = triggerEvent.Target().Get();
        // The null case matters here too: an event can outlive its base, and it then has no level
        // object.
        return base != nullptr ? base->GetLevelObject() : nullptr;
    }

private:
    ValueComparer _unitsCount;
    TagCollection _unitsTags;
};

}  // namespace Tessel
