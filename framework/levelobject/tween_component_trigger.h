// TweenComponentTrigger: counts tween starts or completions for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/levelobject/tween_component.h"
#include "framework/levelobject/tween_component_event.h"

namespace Tessel {

class TweenComponentTrigger final
    : public TriggerWithLevelObject<TweenComponentEvent, TweenComponentEventType, Engine::Ref<TweenComponent>> {
public:
    using Base = TriggerWithLevelObject<TweenComponentEvent, TweenComponentEventType, Engine::Ref<TweenComponent>>;
    VELORA_CLASS(TweenComponentTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<TweenComponentTrigger>& f) { DeclareTriggerFields(f); }

    // The level object of the event's component.
    [[nodiscard]] LevelObject* GetEventLevelObject(const TweenComponentEvent& triggerEvent) const override {
        const TweenComponent* component = triggerEvent.Target().Get();
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }
};

}  // namespace Tessel
