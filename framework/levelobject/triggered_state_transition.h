// TriggeredStateTransition: a way out of a level-object state, fired when its trigger handler completes.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "framework/core/base_trigger.h"
#include "framework/core/i_trigger_handler.h"
#include "framework/core/listener_owner.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/levelobject/state_transition_description.h"

namespace Tessel {

class LevelObject;

// A record inside a LevelObjectState. Its handler is made once, when the level object is created, and lives
// with it. While active the transition listens for its handler's completion and then announces
// TriggeredStateTransitionEvent(TriggersComplete, this); the level object decides whether to perform it.
class TriggeredStateTransition : public ListenerOwner {
public:
    TriggeredStateTransition() = default;
    TriggeredStateTransition(BaseTrigger* trigger, std::vector<StateTransitionDescription> states)
        : _trigger(trigger), _states(std::move(states)) {}
    // Copies and moves carry the authored fields only: the copy has no handler and does not listen (records
    // are copied and moved while they are loaded or instantiated, before their object is created).
    TriggeredStateTransition(const TriggeredStateTransition& other)
        : ListenerOwner(), _trigger(other._trigger), _states(other._states) {}
    TriggeredStateTransition(TriggeredStateTransition&& other) noexcept
        : ListenerOwner(), _trigger(std::move(other._trigger)), _states(std::move(other._states)) {}
    TriggeredStateTransition& operator=(const TriggeredStateTransition& other);
    TriggeredStateTransition& operator=(TriggeredStateTransition&& other) noexcept;
    ~TriggeredStateTransition();

    [[nodiscard]] const BaseTrigger* Trigger() const { return _trigger.Get(); }
    [[nodiscard]] const std::vector<StateTransitionDescription>& States() const { return _states; }
    // The run-time evaluator, or null before SetupTriggerHandler (or without a trigger).
    [[nodiscard]] ITriggerHandler* TriggerHandler() const { return _triggerHandler.get(); }

    // Makes the handler: owner-bound triggers with level object by GetHandler(owner), others by GetHandler().
    void SetupTriggerHandler(LevelObject& owner);

    // true: unless there is no outcome, listen (once) and start the handler from zero. false: stop both.
    void SetActive(bool active);

    // One outcome chosen uniformly at random on each call; null when there is none.
    [[nodiscard]] const StateTransitionDescription* TransitionDescription() const;

    void OnTriggerEvent(const TriggerHandlerEvent& triggerEvent);

    static void DeclareFields(Engine::Fields<TriggeredStateTransition>& f) {
        f.Add("_trigger", &TriggeredStateTransition::_trigger).Add("_states", &TriggeredStateTransition::_states);
    }

private:
    void StopListening();

    Engine::Ref<BaseTrigger> _trigger;
    std::vector<StateTransitionDescription> _states;
    std::unique_ptr<ITriggerHandler> _triggerHandler;
    bool _listening = false;
};

}  // namespace Tessel
