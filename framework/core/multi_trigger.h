// MultiTrigger: a trigger asset that completes when all of its sub-triggers have completed.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/base_trigger.h"
#include "framework/core/multi_trigger_handler.h"
#include "framework/core/trigger.h"
#include "framework/core/trigger_handler_event.h"

namespace Tessel {

// `_triggers` are the sub-conditions. Each handler of a multi trigger makes one sub-handler per entry, in
// order, with that trigger's GetHandler() (so an owner-bound sub-trigger fails as it does on its own).
class MultiTrigger final : public Trigger<TriggerHandlerEvent, TriggerHandlerEventType, ITriggerHandler*> {
public:
    using Base = Trigger<TriggerHandlerEvent, TriggerHandlerEventType, ITriggerHandler*>;
    VELORA_CLASS(MultiTrigger, Base)

public:
    [[nodiscard]] const std::vector<Engine::Ref<BaseTrigger>>& Triggers() const { return _triggers; }
    void SetTriggers(std::vector<Engine::Ref<BaseTrigger>> triggers) { _triggers = std::move(triggers); }

    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;
    // Always true: the handler decides on its own sub-handlers.
    [[nodiscard]] bool EventFitsConditions(const TriggerHandlerEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;

    static void DeclareFields(Engine::Fields<MultiTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_triggers", &MultiTrigger::_triggers);
    }

private:
    std::vector<Engine::Ref<BaseTrigger>> _triggers;
};

}  // namespace Tessel
