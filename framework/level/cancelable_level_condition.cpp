// CancelableLevelCondition: completion, cancellation and the restart cycle of its two handlers.
#include "framework/level/cancelable_level_condition.h"

namespace Tessel {

// Lets a second trigger take back a level condition that was met. OnTriggerEvent tells by the
// sender which handler reported: a full main count completes the condition and starts the cancel
// handler, while a full cancel count withdraws completion and restarts the main one. StartListen
// and StopListen both reset the completion flag.
VELORA_REGISTER_CLASS(CancelableLevelCondition)

void CancelableLevelCondition::StartListen() {
    LevelCondition::StartListen();
    _isComplete = false;
    // The handler is only created here, and an existing one is kept; CheckComplete starts it, so
    // nothing counts towards cancelling before completion.
    if (!_cancelTriggerHandler && _cancelTrigger) _cancelTriggerHandler = _cancelTrigger->GetHandler();
}

void CancelableLevelCondition::StopListen() {
    LevelCondition::StopListen();
    _isComplete = false;
    if (_cancelTriggerHandler) {
        _cancelTriggerHandler->Stop();
        _cancelTriggerHandler.reset();
    }
}

void CancelableLevelCondition::CheckComplete() {
    // The flag keeps a condition that is already complete from announcing Complete again.
    if (CurrentCount() < NeededCount() || _isComplete) return;
    _isComplete = true;
    DispatchConditionEvent(LevelConditionEventType::Complete);
    // Tested after the dispatch, because a listener may have called StopListen, which destroys
    // this handler.
    if (_cancelTriggerHandler) _cancelTriggerHandler->Start();
}

void CancelableLevelCondition::OnTriggerEvent(const TriggerHandlerEvent& triggerHandlerEvent) {
    ITriggerHandler* sender = triggerHandlerEvent.Target();
    if (sender == nullptr) return;
    const bool fromMain = sender == _triggerHandler.get();
    const bool fromCancel = sender == _cancelTriggerHandler.get();
    // Events from the handlers of other conditions may arrive here too and are ignored.
    if (!fromMain && !fromCancel) return;
    if (triggerHandlerEvent.EventSubtype() == TriggerHandlerEventType::TriggerHandlerUpdate) {
        DispatchConditionEvent(LevelConditionEventType::Update);
        return;
    }
    if (fromCancel && _isComplete) {
        if (_cancelTriggerHandler->CurrentCount() < _cancelTriggerHandler->NeededCount()) {
            CheckComplete();
        } else {
            // Cleared before the main handler restarts, since CheckComplete refuses to complete
            // while the flag is set.
            _isComplete = false;
            if (_triggerHandler) _triggerHandler->Start();
            DispatchConditionEvent(LevelConditionEventType::CancelComplete);
        }
    } else {
        CheckComplete();
    }
    // The handlers may have been dropped by a listener of the events above (the level being left).
    if (fromMain && _triggerHandler.get() == sender) _triggerHandler->Stop();
    if (fromCancel && _cancelTriggerHandler.get() == sender) _cancelTriggerHandler->Stop();
}

}  // namespace Tessel
