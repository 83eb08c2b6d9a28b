// LevelObjectStateTrigger and its handler: entries into and exits from the listed states.
#include "framework/levelobject/level_object_state_trigger.h"

#include "framework/levelobject/level_object_state_trigger_handler.h"

namespace Tessel {

std::unique_ptr<ITriggerHandler> LevelObjectStateTrigger::GetHandler() const {
    if (_targetType == TriggerWithLevelObjectType::TriggerOwner) throw NotImplementedError(kOwnerHandlerMessage);
    // The handler gets this trigger as a plain pointer and asks for it again while handling
    // events, so the trigger must outlive it.
    return std::make_unique<LevelObjectStateTriggerHandler>(_neededCount, _eventType, this);
}

bool LevelObjectStateTrigger::EventFitsConditions(const LevelObjectEvent& triggerEvent,
                                                  const Handler& triggerHandler) const {
    // The event carries no state name, so the state is read from the object when the event is
    // handled. The null test has to stay before that read.
    const LevelObject* levelObject = GetEventLevelObject(triggerEvent);
    return Base::EventFitsConditions(triggerEvent, triggerHandler) && levelObject != nullptr &&
           _targetLevelObjectState.Contains(levelObject->CurrentStateName());
}

LevelObjectStateTriggerHandler::LevelObjectStateTriggerHandler(std::int32_t neededCount, LevelObjectEventType eventType,
                                                               const LevelObjectStateTrigger* trigger)
    : Base(neededCount, eventType, trigger) {}

void LevelObjectStateTriggerHandler::OnEvent(const LevelObjectEvent& triggerEvent) {
    const LevelObjectEventType subtype = triggerEvent.EventSubtype();
    // Enabled is dropped without losing the first entry, since the first enable announces
    // StateChanged as well.
    if (subtype != LevelObjectEventType::Disabled && subtype != LevelObjectEventType::StateChanged) return;
    const auto* trigger = dynamic_cast<const LevelObjectStateTrigger*>(GetTrigger());
    if (trigger == nullptr) return;
    const bool fits = trigger->EventFitsConditions(triggerEvent, *this);
    const auto waiting = _levelObjectsWaitingForExit.find(triggerEvent.Target());
    // With the exit option and only open listed, idle to open puts the object in the set, open to
    // closed removes it and counts one, and closed to idle does nothing because it is no longer
    // waiting.
    if (waiting != _levelObjectsWaitingForExit.end() && !fits) {
        _levelObjectsWaitingForExit.erase(waiting);
        IncreaseCount();
    } else if (fits) {
        if (trigger->OnExitFromThatStates()) {
            // Inserting an object that already waits changes nothing, so being disabled while
            // still in a listed state can't lead to a second count.
            _levelObjectsWaitingForExit.insert(triggerEvent.Target());
        } else {
            IncreaseCount();
        }
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LevelObjectStateTrigger)
