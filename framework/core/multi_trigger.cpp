// MultiTrigger and its handler: all sub-conditions complete, in any order.
#include "framework/core/multi_trigger.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"

namespace Tessel {

// Builds a condition out of other triggers: GetHandler turns each sub-trigger into a sub-handler,
// and the handler it returns owns them all. Starting that handler begins its own listening and
// then starts the sub-handlers, whose completion events come back to OnEvent. There, a completion
// from one of its own sub-handlers raises the count once all of them are complete.
std::unique_ptr<ITriggerHandler> MultiTrigger::GetHandler() const {
    std::vector<std::unique_ptr<ITriggerHandler>> handlers;
    handlers.reserve(_triggers.size());
    for (const Engine::Ref<BaseTrigger>& trigger : _triggers) {
        if (!trigger) {
            // Validated content has none; an empty entry would otherwise make the whole condition void.
            Engine::Log::Error("Missing sub-trigger in " + LogName(), this);
            continue;
        }
        handlers.push_back(trigger->GetHandler());
    }
    return std::make_unique<MultiTriggerHandler>(_neededCount, _eventType, this, std::move(handlers));
}

bool MultiTrigger::EventFitsConditions(const TriggerHandlerEvent& /*triggerEvent*/,
                                       const Handler& /*triggerHandler*/) const {
    return true;
}

MultiTriggerHandler::MultiTriggerHandler(std::int32_t neededCount, TriggerHandlerEventType eventType,
                                         const TriggerType* trigger,
                                         std::vector<std::unique_ptr<ITriggerHandler>> triggers)
    : Base(neededCount, eventType, trigger), _triggerHandlers(std::move(triggers)) {}

void MultiTriggerHandler::Start() {
    // Listening begins before the sub-handlers start, so a completion announced while one of them
    // starts is already heard.
    Base::Start();
    for (const auto& handler : _triggerHandlers) handler->Start();
}

void MultiTriggerHandler::Stop() {
    Base::Stop();
    for (const auto& handler : _triggerHandlers) handler->Stop();
}

void MultiTriggerHandler::OnEvent(const TriggerHandlerEvent& triggerEvent) {
    if (triggerEvent.EventSubtype() != TriggerHandlerEventType::TriggerHandlerComplete) return;
    const auto isOwn = [&triggerEvent](const std::unique_ptr<ITriggerHandler>& handler) {
        return handler.get() == triggerEvent.Target();
    };
    // The sender is matched by address, so another handler's completion is ignored. This also
    // returns for an empty list, for which all_of below would be true.
    if (std::none_of(_triggerHandlers.begin(), _triggerHandlers.end(), isOwn)) return;
    const auto isComplete = [](const std::unique_ptr<ITriggerHandler>& handler) { return handler->IsComplete(); };
    // With three sub-handlers, the first two completions find one still incomplete and only the
    // third counts.
    if (std::all_of(_triggerHandlers.begin(), _triggerHandlers.end(), isComplete)) IncreaseCount();
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::MultiTrigger)
