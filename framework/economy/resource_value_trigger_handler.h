// ResourceValueTriggerHandler: the run-time evaluator of a ResourceValueTrigger.
#pragma once

#include <cstdint>

#include "framework/core/trigger_handler.h"
#include "framework/economy/resource_value_event.h"

namespace Tessel {

class ResourceValue;
class ResourceValueTrigger;

// Start: the general start (count 0, not complete, listening), then one count at once when the condition
// already holds — so a needed count of 1 completes at start.
//
// Per event (the general subtype filter is replaced):
// 1. limit changes, and changes of another kind or of no kind, are ignored;
// 2. a new count exactly equal to the reference value counts, whatever the comparison type;
// 3. otherwise the event counts when the trigger's condition holds;
// 4. otherwise the handler announces TriggerHandlerUpdate for itself, so progress displays refresh.
class ResourceValueTriggerHandler final
    : public TriggerHandler<ResourceValueEvent, ResourceValueEventType, ResourceValue*> {
public:
    ResourceValueTriggerHandler(std::int32_t neededCount, ResourceValueEventType eventType,
                                const ResourceValueTrigger* trigger);

    void Start() override;
    void OnEvent(const ResourceValueEvent& triggerEvent) override;

private:
    [[nodiscard]] const ResourceValueTrigger* Owner() const;
};

}  // namespace Tessel
