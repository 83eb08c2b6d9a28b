// ResourceValueTrigger and its handler: the start rule and the per-event rules.
#include "framework/economy/resource_value_trigger.h"

#include "framework/core/event_manager.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_trigger_handler.h"
#include "framework/level/level.h"

namespace Tessel {

// Decides when a change of stock counts toward a trigger. The trigger holds the condition and
// creates the handler, which tests it once on start and again on events for the watched kind. A
// hit increases the handler's count; a relevant change without a hit only dispatches an update.
VELORA_REGISTER_CLASS(ResourceValueTrigger)

std::unique_ptr<ITriggerHandler> ResourceValueTrigger::GetHandler() const {
    // Needed count and subtype are copied now, but the handler reads the kind and comparer through
    // this pointer at each event, so later changes to those two reach a running handler.
    return std::make_unique<ResourceValueTriggerHandler>(_neededCount, _eventType, this);
}

bool ResourceValueTrigger::EventFitsConditions(const ResourceValueEvent& triggerEvent,
                                               const Handler& /*triggerHandler*/) const {
    return EventFitsConditions(&triggerEvent);
}

bool ResourceValueTrigger::EventFitsConditions(const ResourceValueEvent* triggerEvent) const {
    if (triggerEvent != nullptr) {
        const ResourceValue* target = triggerEvent->Target();
        if (target == nullptr || target->Resource() != _resource.Get()) return false;
    }
    Level* level = Level::Instance();
    // An event without a kind passes the test above when the trigger has no kind either, since
    // null equals null; this check rejects that case.
    if (level == nullptr || !_resource) return false;
    return _resourceCount.IsValidValue(level->GetResourceCount(_resource.Get()));
}

ResourceValueTriggerHandler::ResourceValueTriggerHandler(std::int32_t neededCount, ResourceValueEventType eventType,
                                                         const ResourceValueTrigger* trigger)
    : TriggerHandler(neededCount, eventType, trigger) {}

const ResourceValueTrigger* ResourceValueTriggerHandler::Owner() const {
    // The constructor accepts only a ResourceValueTrigger, so the downcast holds, and null stays
    // null.
    return static_cast<const ResourceValueTrigger*>(GetTrigger());
}

void ResourceValueTriggerHandler::Start() {
    TriggerHandler::Start();
    const ResourceValueTrigger* trigger = Owner();
    if (trigger != nullptr && trigger->EventFitsConditions(nullptr)) IncreaseCount();
}

void ResourceValueTriggerHandler::OnEvent(const ResourceValueEvent& triggerEvent) {
    const ResourceValueTrigger* trigger = Owner();
    if (trigger == nullptr) return;
    if (triggerEvent.EventSubtype() == ResourceValueEventType::ResourceLimitChanged) return;
    const ResourceValue* target = triggerEvent.Target();
    if (target == nullptr || target->Resource() == nullptr || target->Resource() != trigger->Resource()) return;
    // The entry's own count is compared first: with a reference value of 10, an entry at exactly
    // 10 counts even if the comparer would reject it.
    if (target->Count() == trigger->ResourceCount() || trigger->EventFitsConditions(&triggerEvent)) {
        IncreaseCount();
        return;
    }
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(TriggerHandlerEvent(TriggerHandlerEventType::TriggerHandlerUpdate, this));
    }
}

}  // namespace Tessel
