// LevelCondition: listening, counting and completion of one level condition.
#include "framework/level/level_condition.h"

#include "framework/core/event_manager.h"
#include "framework/level/level_condition_event.h"

namespace Tessel {

// Turns a trigger handler's progress into condition events. StartListen takes a handler from the
// trigger and subscribes to the event hub; events from that handler go out as Update, and
// CheckComplete announces only a switch between complete and incomplete.
VELORA_REGISTER_CLASS(LevelCondition)

LevelCondition::~LevelCondition() { StopListeningForTriggerEvents(); }

// Without a handler the counts read 0 of 1, so a condition that is not listening never looks
// fulfilled by its counts.
std::int32_t LevelCondition::NeededCount() const { return _triggerHandler ? _triggerHandler->NeededCount() : 1; }

std::int32_t LevelCondition::CurrentCount() const { return _triggerHandler ? _triggerHandler->CurrentCount() : 0; }

void LevelCondition::StartListen() {
    if (_triggerHandler || !_trigger) return;
    _triggerHandler = _trigger->GetHandler();
    if (!_triggerHandler) return;
    // Subscribing precedes Start so that events sent while starting are heard; CheckComplete then
    // covers a goal already met.
    ListenForTriggerEvents();
    _triggerHandler->Start();
    CheckComplete();
}

// _isComplete is kept, so a restart that finds the goal still met announces nothing.
void LevelCondition::StopListen() {
    StopListeningForTriggerEvents();
    if (_triggerHandler) {
        _triggerHandler->Stop();
        _triggerHandler.reset();
    }
}

void LevelCondition::OnTriggerEvent(const TriggerHandlerEvent& triggerHandlerEvent) {
    // The subscription is by event type, so events of other conditions' handlers are dropped here.
    if (!_triggerHandler || triggerHandlerEvent.Target() != _triggerHandler.get()) return;
    DispatchConditionEvent(LevelConditionEventType::Update);
    if (triggerHandlerEvent.EventSubtype() == TriggerHandlerEventType::TriggerHandlerComplete) CheckComplete();
}

void LevelCondition::CheckComplete() {
    const std::int32_t current = CurrentCount();
    const std::int32_t needed = NeededCount();
    // With 3 needed, reaching 3 sends Complete, a check at 4 sends nothing, and one at 2 sends
    // CancelComplete.
    if (current >= needed && !_isComplete) {
        _isComplete = true;
        DispatchConditionEvent(LevelConditionEventType::Complete);
    } else if (current < needed && _isComplete) {
        _isComplete = false;
        DispatchConditionEvent(LevelConditionEventType::CancelComplete);
    }
}

void LevelCondition::ListenForTriggerEvents() {
    EventManager* hub = EventManager::Instance();
    if (hub == nullptr) return;
    hub->RemoveEventListener<TriggerHandlerEvent>(this, &LevelCondition::OnTriggerEvent);
    hub->AddEventListener<TriggerHandlerEvent>(this, &LevelCondition::OnTriggerEvent);
}

void LevelCondition::StopListeningForTriggerEvents() {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<TriggerHandlerEvent>(this, &LevelCondition::OnTriggerEvent);
    }
}

void LevelCondition::DispatchConditionEvent(LevelConditionEventType eventSubtype) {
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(LevelConditionEvent(eventSubtype, this));
}

}  // namespace Tessel
