// VisibilityComponentTrigger: counts visibility changes of one kind for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/levelobject/visibility_component.h"
#include "framework/levelobject/visibility_component_event.h"

namespace Tessel {

class VisibilityComponentTrigger final
    : public TriggerWithLevelObject<VisibilityComponentEvent, VisibilityComponentEventType,
                                    Engine::Ref<VisibilityComponent>> {
public:
    using Base = TriggerWithLevelObject<VisibilityComponentEvent, VisibilityComponentEventType,
                                        Engine::Ref<VisibilityComponent>>;
    VELORA_CLASS(VisibilityComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<VisibilityComponentTrigger>& f) { DeclareTriggerFields(f); }

    // The level object of the event's component.
    [[nodiscard]] LevelObject* GetEventLevelObject(const VisibilityComponentEvent& triggerEvent) const override {
        const VisibilityComponent* component = triggerEvent.Target().Get();
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }
};

}  // namespace Tessel
