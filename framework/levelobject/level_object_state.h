// LevelObjectState: one named state of a level object — animation, orderable tasks and transitions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "framework/economy/task.h"
#include "framework/levelobject/triggered_state_transition.h"

namespace Tessel {

// A plain record owned by its level object (every level object holds its own copies).
class LevelObjectState {
public:
    LevelObjectState() = default;
    // Explicit, so a bare string never turns into a state by itself. The remaining fields keep
    // their defaults: no random start time, no transitions and no tasks.
    explicit LevelObjectState(std::string name, std::string animatorStateName = {})
        : _name(std::move(name)), _animatorStateName(std::move(animatorStateName)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::string& AnimatorStateName() const { return _animatorStateName; }
    [[nodiscard]] bool RandomizeAnimatorStartTime() const { return _randomizeAnimatorStartTime; }
    void SetRandomizeAnimatorStartTime(bool value) { _randomizeAnimatorStartTime = value; }
    // Gives access to the stored list itself. Adding or removing entries can move the others and
    // invalidate pointers to them, and LevelObject tells its current transitions by pointer.
    [[nodiscard]] std::vector<TriggeredStateTransition>& StateTransitions() { return _stateTransitions; }
    [[nodiscard]] const std::vector<TriggeredStateTransition>& StateTransitions() const { return _stateTransitions; }
    [[nodiscard]] const std::vector<Engine::Ref<Task>>& Tasks() const { return _tasks; }
    void SetTasks(std::vector<Engine::Ref<Task>> tasks) { _tasks = std::move(tasks); }

    // Sets every transition active or inactive, in list order.
    void SetActive(bool active) {
        // Iterates by reference so that the stored transitions change and not copies; an empty
        // list does nothing.
        for (TriggeredStateTransition& transition : _stateTransitions) transition.SetActive(active);
    }

    static void DeclareFields(Engine::Fields<LevelObjectState>& f) {
        // The content checks spell "_name" and "_stateTransitions" as literals in their error
        // paths, so a rename here must be repeated there.
        f.Add("_name", &LevelObjectState::_name)
            .Add("_animatorStateName", &LevelObjectState::_animatorStateName)
            .Add("_randomizeAnimatorStartTime", &LevelObjectState::_randomizeAnimatorStartTime)
            .Add("_stateTransitions", &LevelObjectState::_stateTransitions)
            .Add("_tasks", &LevelObjectState::_tasks);
    }

private:
    std::string _name;
    std::string _animatorStateName;
    bool _randomizeAnimatorStartTime = false;
    std::vector<TriggeredStateTransition> _stateTransitions;
    // The order matters: LevelObject::GetStateNameAfterTask falls back to the first task when none
    // is given.
    std::vector<Engine::Ref<Task>> _tasks;
};

}  // namespace Tessel
