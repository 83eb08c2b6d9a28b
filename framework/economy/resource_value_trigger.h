// ResourceValueTrigger: a condition on the level's current count of one resource kind.
#pragma once

#include <memory>
#include <utility>

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value_event.h"

namespace Tessel {

class ResourceValue;

// Its handler (ResourceValueTriggerHandler) counts once at start when the condition already holds, and then
// for every change of the watched kind's stock entry that hits the reference value exactly or makes the
// condition hold. Limit changes and the refresh signal (a value without a kind) never count.
class ResourceValueTrigger : public Trigger<ResourceValueEvent, ResourceValueEventType, ResourceValue*> {
    VELORA_CLASS(ResourceValueTrigger, BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<ResourceValueTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_resource", &ResourceValueTrigger::_resource)
            .Add("_resourceCount", &ResourceValueTrigger::_resourceCount);
    }

    // A new ResourceValueTriggerHandler with this trigger's needed count and subtype.
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;

    [[nodiscard]] bool EventFitsConditions(const ResourceValueEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    // With an event: false when its target's kind is not the watched one. Then (and without an event) the
    // comparer applied to the running level's current count of the kind (a persistent kind's from the
    // active profile); false without a level. The event's own count is not used.
    [[nodiscard]] bool EventFitsConditions(const ResourceValueEvent* triggerEvent) const;

    // The watched kind (the class is named in full in this class: this property hides it).
    [[nodiscard]] Tessel::Resource* Resource() const { return _resource.Get(); }
    void SetResource(Engine::Ref<Tessel::Resource> resource) { _resource = std::move(resource); }
    // The comparer's reference value.
    [[nodiscard]] float ResourceCount() const { return _resourceCount.Value(); }
    [[nodiscard]] const ValueComparer& ResourceCountComparer() const { return _resourceCount; }
    void SetResourceCountComparer(ValueComparer comparer) { _resourceCount = comparer; }

private:
    Engine::Ref<Tessel::Resource> _resource;
    ValueComparer _resourceCount;
};

}  // namespace Tessel
