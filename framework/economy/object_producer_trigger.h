// ObjectProducerTrigger: counts object producer events for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/object_producer_event.h"

namespace Tessel {

// The level object of an event is the producer's.
class ObjectProducerTrigger final : public TriggerWithLevelObject<ObjectProducerEvent, ObjectProducerEventType,
                                                                  Engine::Ref<ObjectProducerComponent>> {
public:
    using Base =
        TriggerWithLevelObject<ObjectProducerEvent, ObjectProducerEventType, Engine::Ref<ObjectProducerComponent>>;
    VELORA_CLASS(ObjectProducerTrigger, Base)

public:
    static void DeclareFields(Engine::Fields<ObjectProducerTrigger>& f) { DeclareTriggerFields(f); }

    [[nodiscard]] LevelObject* GetEventLevelObject(const ObjectProducerEvent& triggerEvent) const override {
        const ObjectProducerComponent* component = triggerEvent.Target().Get();
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }
};

}  // namespace Tessel
