// TriggerHandler<TEvent, TEventType, TEventTarget>: counts the fitting events of one class and subtype.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "framework/core/event_manager.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/listener_owner.h"
#include "framework/core/trigger_handler_event.h"

namespace Tessel {

template <class TEvent, class TEventType, class TEventTarget>
class Trigger;

// The general handler: while started, every TEvent of the handler's subtype that the trigger's
// EventFitsConditions accepts counts one. Reaching the needed count completes the handler
// (TriggerHandlerComplete); each count before that announces TriggerHandlerUpdate. A needed count of 0 or 1
// completes on the first fitting event.
//
// The handler is a ListenerOwner: the hub never calls one that has been destroyed, and the destructor removes
// its listener. The trigger asset is held weakly; a handler whose asset is gone counts nothing.
template <class TEvent, class TEventType, class TEventTarget>
class TriggerHandler : public ITriggerHandler, public ListenerOwner {
public:
    using TriggerType = Trigger<TEvent, TEventType, TEventTarget>;

    TriggerHandler(std::int32_t neededCount, TEventType eventType, const TriggerType* trigger)
        : _eventType(eventType), _trigger(trigger), _neededCount(neededCount) {}
    TriggerHandler(const TriggerHandler&) = delete;
    TriggerHandler& operator=(const TriggerHandler&) = delete;
    ~TriggerHandler() override { StopListening(); }

    [[nodiscard]] std::int32_t NeededCount() const override { return _neededCount; }
    void SetNeededCount(std::int32_t neededCount) { _neededCount = neededCount; }
    [[nodiscard]] bool IsComplete() const override { return _isComplete; }
    [[nodiscard]] std::int32_t CurrentCount() const override { return _currentCount; }

    [[nodiscard]] TEventType EventType() const { return _eventType; }
    void SetEventType(TEventType eventType) { _eventType = eventType; }
    // The trigger asset, or null once it is gone.
    [[nodiscard]] const TriggerType* GetTrigger() const { return _trigger.Get(); }
    void SetTrigger(const TriggerType* trigger) { _trigger = trigger; }

    void Start() override {
        _isComplete = false;
        _currentCount = 0;
        EventManager* hub = EventManager::Instance();
        if (hub == nullptr) return;
        // Removed first so that a handler started twice keeps a single registration.
        hub->RemoveEventListener<TEvent>(this, &TriggerHandler::OnEvent);
        hub->AddEventListener<TEvent>(this, &TriggerHandler::OnEvent);
    }

    void Stop() override { StopListening(); }

    // The listener: counts `triggerEvent` when it is of the handler's subtype and fits the trigger's test.
    virtual void OnEvent(const TEvent& triggerEvent) {
        if (triggerEvent.EventSubtype() != _eventType) return;
        const TriggerType* trigger = _trigger.Get();
        if (trigger != nullptr && trigger->EventFitsConditions(triggerEvent, *this)) IncreaseCount();
    }

protected:
    // One more fitting event. A complete handler stays complete and silent until it is started again.
    void IncreaseCount() {
        if (_isComplete) return;
        ++_currentCount;
        const bool complete = _currentCount >= _neededCount;
        if (complete) _isComplete = true;
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->DispatchEvent(TriggerHandlerEvent(complete ? TriggerHandlerEventType::TriggerHandlerComplete
                                                            : TriggerHandlerEventType::TriggerHandlerUpdate,
                                                   this));
        }
    }

    void StopListening() {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<TEvent>(this, &TriggerHandler::OnEvent);
        }
    }

private:
    std::int32_t _currentCount = 0;
    TEventType _eventType;
    Engine::Ref<const TriggerType> _trigger;
    std::int32_t _neededCount;
    bool _isComplete = false;
};

}  // namespace Tessel
