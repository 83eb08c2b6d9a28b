// WaypointSeekerComponentTrigger: counts waypoint-seeker events for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/navigation/waypoint_seeker_component.h"
#include "framework/navigation/waypoint_seeker_component_event.h"

namespace Tessel {

// Ties waypoint-seeker events to level objects by following an event's target component to the
// level object it reports; the remaining behaviour is inherited from the trigger base.
class WaypointSeekerComponentTrigger final
    : public TriggerWithLevelObject<WaypointSeekerComponentEvent, WaypointSeekerComponentEventType,
                                    Engine::Ref<WaypointSeekerComponent>> {
public:
    using Base = TriggerWithLevelObject<WaypointSeekerComponentEvent, WaypointSeekerComponentEventType,
                                        Engine::Ref<WaypointSeekerComponent>>;
    // The alias is needed here: the commas in the template's argument list would otherwise split
    // it into several macro arguments.
    VELORA_CLASS(WaypointSeekerComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<WaypointSeekerComponentTrigger>& f) { DeclareTriggerFields(f); }

    // The level object of the event's component.
    [[nodiscard]] LevelObject* GetEventLevelObject(const WaypointSeekerComponentEvent& triggerEvent) const override {
        const WaypointSeekerComponent* component = triggerEvent.Target().Get();
        // An event whose target is empty belongs to no level object, so callers must accept null.
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }
};

}  // namespace Tessel
