// LevelObject: a thing on a level in one of its named states, announcing state changes to its components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/tag_collection.h"
#include "framework/level/i_on_level_mouse_handler.h"
#include "framework/levelobject/i_animator_provider.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/levelobject/level_object_state.h"
#include "framework/levelobject/triggered_state_transition_event.h"

namespace Tessel {

class Task;

// Authored fields, in order: `_tagCollection` (the object's tags), `_currentStateName` (the initial state)
// and `_states` (names compared exactly; the first state of a name wins).
//
// Life of a level object:
// - creation: every animator of the object and its children is collected, and every transition of every
//   state gets its trigger handler (made once, kept for the object's life);
// - each enable: at the end of that frame it starts listening for completed transitions, refreshes its
//   state (announcing StateChanged when the state record changes) and announces Enabled — so on the first
//   enable StateChanged comes before Enabled;
// - transitions of the current state that complete are performed: another state, a replacement copy of a
//   template (placed at the moved position, entering the target state through its own enable sequence), or
//   removal (empty target state name);
// - disable: animators back to their default pose, the pending enable sequence dropped, Disabled announced;
//   the state and the animation state name stay, so enabling again announces no StateChanged;
// - destroy: every transition stops (its handler no longer counts or announces anything).
//
// Leaving a state does not stop its transitions: their handlers keep counting, and a completion of a
// transition that is not one of the current state's is ignored. Entering a state (again) restarts its
// transitions' handlers from zero.
class LevelObject : public Engine::Behaviour, public IOnLevelMouseHandler, public IAnimatorProvider {
    VELORA_CLASS(LevelObject, Engine::Behaviour)

public:
    static constexpr std::int32_t kMouseHandlerPriority = 1;

    LevelObject() = default;
    ~LevelObject() override;

    // ---- Tags and states ----
    [[nodiscard]] const Tessel::TagCollection& TagCollection() const { return _tagCollection; }
    void SetTagCollection(Tessel::TagCollection tags) { _tagCollection = std::move(tags); }

    [[nodiscard]] const std::string& CurrentStateName() const { return _currentStateName; }
    // Stores the name and refreshes (the same as SetState).
    void SetCurrentStateName(std::string name);
    void SetState(std::string name) { SetCurrentStateName(std::move(name)); }
    // Stores the name without refreshing: the object enters that state with its next enable sequence (used
    // for replacement copies, and for objects built in code).
    void SetInitialStateName(std::string name) { _currentStateName = std::move(name); }
    // The state record in force, or null (before the first successful refresh, or after removal).
    [[nodiscard]] const LevelObjectState* CurrentState() const;
    [[nodiscard]] LevelObjectState* CurrentState();
    // The first state of that name, or null.
    [[nodiscard]] const LevelObjectState* FindState(std::string_view name) const;
    [[nodiscard]] const std::vector<LevelObjectState>& States() const { return _states; }
    // Replaces the states; meant for objects built in code before their creation hook runs.
    void SetStates(std::vector<LevelObjectState> states) { _states = std::move(states); }

    // Makes the state record, the animation and the announcements agree with the current state name.
    void RefreshState();

    // The state the object will enter when `task` completes on it, as far as the transitions tell: the state
    // looked at is `stateNameWithTask` (the current state when empty); a single transition gives its outcome;
    // otherwise the first transition watching the task (the state's first task when none is given). Empty
    // when nothing tells.
    [[nodiscard]] std::string GetStateNameAfterTask(std::string_view stateNameWithTask = {},
                                                    const Task* task = nullptr) const;

    // ---- Pointer and animators ----
    [[nodiscard]] std::int32_t GetMouseHandlerPriority() const override { return kMouseHandlerPriority; }
    // The first animator of the list, or null.
    [[nodiscard]] Engine::Animator* GetAnimator() const override;
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Animator>>& Animators() const { return _animators; }
    [[nodiscard]] const std::string& AnimatorStateName() const { return _animatorStateName; }
    // Replace the animator list and enable this behaviour (which runs the enable sequence if it was disabled).
    void SetAnimators(std::vector<Engine::Ref<Engine::Animator>> animators);
    void SetAnimator(Engine::Animator* animator);

    // ---- Engine hooks ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Engine::Fields<LevelObject>& f) {
        f.Add("_tagCollection", &LevelObject::_tagCollection)
            .Add("_currentStateName", &LevelObject::_currentStateName)
            .Add("_states", &LevelObject::_states);
    }

private:
    static constexpr std::ptrdiff_t kNoState = -1;

    Engine::Routine DelayedEnable();
    Engine::Routine WatchAnimationEnd();
    void PlayAnimation();
    void OnTriggeredStateTransition(const TriggeredStateTransitionEvent& triggerEvent);
    void PerformTransition(const StateTransitionDescription& outcome);
    void ClearState();
    void Announce(LevelObjectEventType eventType);
    [[nodiscard]] bool IsCurrentTransition(const TriggeredStateTransition* transition) const;

    Tessel::TagCollection _tagCollection;
    std::string _currentStateName;
    std::vector<LevelObjectState> _states;

    // Index of CurrentState in _states (the records never move once the object is created).
    std::ptrdiff_t _currentState = kNoState;
    std::string _animatorStateName;
    std::vector<Engine::Ref<Engine::Animator>> _animators;
    Engine::RoutineHandle _delayedEnableCoroutine;
    Engine::RoutineHandle _animationEndCoroutine;
    bool _listeningForTransitions = false;
};

}  // namespace Tessel
