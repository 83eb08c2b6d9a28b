// Trigger<TEvent, TEventType, TEventTarget>: a trigger asset that counts events of one class and subtype.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/asset/class_registry.h"
#include "framework/core/base_event.h"
#include "framework/core/base_trigger.h"
#include "framework/core/inherited_field.h"
#include "framework/core/trigger_handler.h"

namespace Tessel {

// `TEvent` is a concrete event class of BaseEvent<TEventType, TEventTarget>. Authored fields, in order:
// `_eventType` (the subtype that counts) and `_neededCount` (how many fitting events complete a handler).
//
// The generic bases are not registered classes: concrete triggers name BaseTrigger as their registered base
// and declare these fields first with DeclareTriggerFields:
//
//     static void DeclareFields(Engine::Fields<LevelObjectTrigger>& f) { DeclareTriggerFields(f); }
template <class TEvent, class TEventType, class TEventTarget>
class Trigger : public BaseTrigger {
    static_assert(IsEventClass<TEvent>, "TEvent is a concrete event class");
    static_assert(std::is_base_of_v<BaseEvent<TEventType, TEventTarget>, TEvent>,
                  "TEvent derives from BaseEvent<TEventType, TEventTarget>");

public:
    using Super = BaseTrigger;
    using EventClass = TEvent;
    using Handler = TriggerHandler<TEvent, TEventType, TEventTarget>;

    // Derived classes' registry entries name BaseTrigger as their base.
    static const Engine::ClassInfo& StaticClass() { return BaseTrigger::StaticClass(); }

    [[nodiscard]] TEventType EventType() const { return _eventType; }
    void SetEventType(TEventType eventType) { _eventType = eventType; }
    [[nodiscard]] std::int32_t NeededCount() const { return _neededCount; }
    void SetNeededCount(std::int32_t neededCount) { _neededCount = neededCount; }

    // A new general handler with this trigger's needed count and subtype.
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override {
        return std::make_unique<Handler>(_neededCount, _eventType, this);
    }

    // The trigger's own test of an event of the counted subtype, for the handler that received it.
    [[nodiscard]] virtual bool EventFitsConditions(const TEvent& triggerEvent, const Handler& triggerHandler) const = 0;

protected:
    template <class Derived>
    static void DeclareTriggerFields(Engine::Fields<Derived>& f) {
        AddInheritedField(f, "_eventType", &Trigger::_eventType);
        AddInheritedField(f, "_neededCount", &Trigger::_neededCount);
    }

    TEventType _eventType{};
    std::int32_t _neededCount = 1;
};

}  // namespace Tessel
