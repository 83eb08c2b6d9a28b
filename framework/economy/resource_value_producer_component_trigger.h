// ResourceValueProducerComponentTrigger: counts resource producer events for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_producer_component_event.h"

namespace Tessel {

// The level object of an event is the producer's.
class ResourceValueProducerComponentTrigger final
    : public TriggerWithLevelObject<ResourceValueProducerComponentEvent, ResourceValueProducerComponentEventType,
                                    Engine::Ref<ResourceValueProducerComponent>> {
public:
    using Base = TriggerWithLevelObject<ResourceValueProducerComponentEvent, ResourceValueProducerComponentEventType,
                                        Engine::Ref<ResourceValueProducerComponent>>;
    // The alias is needed here: the commas in the template argument list would split the base type
    // into several macro arguments.
    VELORA_CLASS(ResourceValueProducerComponentTrigger, Base)

public:
    // Declares only the shared trigger fields; this class adds no authored fields of its own.
    static void DeclareFields(Engine::Fields<ResourceValueProducerComponentTrigger>& f) { DeclareTriggerFields(f); }

    // The event carries a reference to the producer, not to a level object, so the level object is
    // looked up through the component when asked for. The result is null when the reference is
    // empty or the component has no level object.
    [[nodiscard]] LevelObject* GetEventLevelObject(
        const ResourceValueProducerComponentEvent& triggerEvent) const override {
        const ResourceValueProducerComponent* component = triggerEvent.Target().Get();
        return component != nullptr ? component->GetLevelObject() : nullptr;
    }
};

}  // namespace Tessel
