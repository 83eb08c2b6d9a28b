// MultiTriggerHandler: completes once every one of its sub-handlers has completed, in any order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/trigger_handler.h"
#include "framework/core/trigger_handler_event.h"

namespace Tessel {

class MultiTrigger;

// Listens for TriggerHandlerEvent: a completion of one of its own sub-handlers counts when all of them are
// then complete (the handler's own event subtype is not looked at). Starting and stopping pass on to the
// sub-handlers, in order, after the handler's own. With no sub-handlers it never completes.
class MultiTriggerHandler final
    : public TriggerHandler<TriggerHandlerEvent, TriggerHandlerEventType, ITriggerHandler*> {
public:
    using Base = TriggerHandler<TriggerHandlerEvent, TriggerHandlerEventType, ITriggerHandler*>;

    MultiTriggerHandler(std::int32_t neededCount, TriggerHandlerEventType eventType, const TriggerType* trigger,
                        std::vector<std::unique_ptr<ITriggerHandler>> triggers);

    void Start() override;
    void Stop() override;
    void OnEvent(const TriggerHandlerEvent& triggerEvent) override;

    [[nodiscard]] const std::vector<std::unique_ptr<ITriggerHandler>>& TriggerHandlers() const {
        return _triggerHandlers;
    }

private:
    std::vector<std::unique_ptr<ITriggerHandler>> _triggerHandlers;
};

}  // namespace Tessel
