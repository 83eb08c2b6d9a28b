// TriggeredStateTransition: making the handler, activation, the random outcome and the completion notice.
#include "framework/levelobject/triggered_state_transition.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "framework/core/event_manager.h"
#include "framework/core/i_trigger_with_level_object.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/triggered_state_transition_event.h"

namespace Tessel {

// Turns the completion of one trigger handler into a TriggeredStateTransitionEvent.
// SetupTriggerHandler has to run before SetActive(true), because activation starts only a handler
// that already exists. OnTriggerEvent then narrows the hub's handler events down to its own, and
// TransitionDescription picks an outcome when asked. The _listening flag records whether a
// subscription is held, so StopListening can be called at any time, as destruction and assignment
// do.
TriggeredStateTransition::~TriggeredStateTransition() { StopListening(); }

TriggeredStateTransition& TriggeredStateTransition::operator=(const TriggeredStateTransition& other) {
    if (this != &other) {
        // Stops the old handler while it still exists. The copied trigger needs a new
        // SetupTriggerHandler call before this transition can complete again.
        SetActive(false);
        _triggerHandler.reset();
        _trigger = other._trigger;
        _states = other._states;
    }
    return *this;
}

TriggeredStateTransition& TriggeredStateTransition::operator=(TriggeredStateTransition&& other) noexcept {
    if (this != &other) {
        StopListening();
        _triggerHandler.reset();
        _trigger = std::move(other._trigger);
        _states = std::move(other._states);
    }
    return *this;
}

void TriggeredStateTransition::SetupTriggerHandler(LevelObject& owner) {
    const BaseTrigger* trigger = _trigger.Get();
    if (trigger == nullptr) {
        _triggerHandler.reset();
        Engine::Log::Error("Missing trigger of a state transition: " + owner.GetGameObject().Name(), &owner);
        return;
    }
    // The cast gives null for a trigger without this interface; such a trigger takes the plain
    // GetHandler path, as does one with another target type.
    const auto* withLevelObject = dynamic_cast<const ITriggerWithLevelObject*>(trigger);
    if (withLevelObject != nullptr && withLevelObject->TargetType() == TriggerWithLevelObjectType::TriggerOwner) {
        _triggerHandler = withLevelObject->GetHandler(owner);
    } else {
        _triggerHandler = trigger->GetHandler();
    }
}

void TriggeredStateTransition::SetActive(bool active) {
    if (active) {
        // A transition without an outcome can never fire.
        if (_states.empty()) return;
        if (EventManager* hub = EventManager::Instance()) {
            // Removing first keeps a repeated SetActive(true) from leaving two subscriptions
            // behind.
            hub->RemoveEventListener<TriggerHandlerEvent>(this, &TriggeredStateTransition::OnTriggerEvent);
            hub->AddEventListener<TriggerHandlerEvent>(this, &TriggeredStateTransition::OnTriggerEvent);
            _listening = true;
        }
        if (_triggerHandler) _triggerHandler->Start();
    } else {
        if (_triggerHandler) _triggerHandler->Stop();
        StopListening();
    }
}

const StateTransitionDescription* TriggeredStateTransition::TransitionDescription() const {
    if (_states.empty()) return nullptr;
    // The result indexes _states directly, so the upper bound has to be exclusive: with three
    // outcomes, Range(0, 3) yields 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(_states.size()));
    return &_states[static_cast<std::size_t>(index)];
}

void TriggeredStateTransition::OnTriggerEvent(const TriggerHandlerEvent& triggerEvent) {
    // Events of other transitions' handlers arrive here too, so the target is compared by address,
    // and an event sent before completion is ignored.
    if (!_triggerHandler || triggerEvent.Target() != _triggerHandler.get() || !_triggerHandler->IsComplete()) return;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(TriggeredStateTransitionEvent(TriggeredStateTransitionEventType::TriggersComplete, this));
    }
}

void TriggeredStateTransition::StopListening() {
    if (!_listening) return;
    // Cleared before the hub is looked up, so the flag ends up false even when no hub is
    // installed.
    _listening = false;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<TriggerHandlerEvent>(this, &TriggeredStateTransition::OnTriggerEvent);
    }
}

}  // namespace Tessel
