// RunnerComponent: moves a unit over the roads by the kind of its current state and carries its backpack.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator_parameter_id.h"
#include "engine/asset/enum_members.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/runner_component_event.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"

namespace Engine {
class Animator;
}

namespace Tessel {

class BonusEvent;
class NavGraphAgent;
class WorkerComponent;

// Values are stored in authored data: never renumber them.
enum class RunnerStateType : std::int32_t {
    // Runs to the first reachable scene object carrying `_targetWaypointTag`.
    TaggedWaypoint = 0,
    // Runs to the workpoint of the unit's worker task.
    Task = 1,
    // Has no behaviour: entering such a state fails loudly.
    Random = 2,
    // Stays and announces Idle.
    Idle = 3,
};
static_assert(static_cast<std::int32_t>(RunnerStateType::TaggedWaypoint) == 0);
static_assert(static_cast<std::int32_t>(RunnerStateType::Task) == 1);
static_assert(static_cast<std::int32_t>(RunnerStateType::Random) == 2);
static_assert(static_cast<std::int32_t>(RunnerStateType::Idle) == 3);
VELORA_ENUM_MEMBERS(RunnerStateType, TaggedWaypoint, Task, Random, Idle)

// Authored fields after the base fields, in order: `_targetWaypointTag`, `_clearBackpackOnArrival`,
// `_runToBlocker` (declared for authored data; nothing reads it).
class RunnerComponentState : public BaseComponentState<RunnerStateType> {
public:
    static void DeclareFields(Engine::Fields<RunnerComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_targetWaypointTag", &RunnerComponentState::_targetWaypointTag)
            .Add("_clearBackpackOnArrival", &RunnerComponentState::_clearBackpackOnArrival)
            .Add("_runToBlocker", &RunnerComponentState::_runToBlocker);
    }

    [[nodiscard]] const std::string& TargetWaypointTag() const { return _targetWaypointTag; }
    [[nodiscard]] bool ClearBackpackOnArrival() const { return _clearBackpackOnArrival; }
    [[nodiscard]] bool RunToBlocker() const { return _runToBlocker; }
    // For records made in code.
    void SetTargetWaypointTag(std::string tag) { _targetWaypointTag = std::move(tag); }
    void SetClearBackpackOnArrival(bool clear) { _clearBackpackOnArrival = clear; }

private:
    std::string _targetWaypointTag;
    bool _clearBackpackOnArrival = false;
    bool _runToBlocker = false;
};

// One speed of a runner. Only the first entry's speed is used; the tags are declared for authored data.
class RunnerComponentStateSpeedParameter {
public:
    RunnerComponentStateSpeedParameter() = default;
    RunnerComponentStateSpeedParameter(float speed, TagCollection tags) : _speed(speed), _tags(std::move(tags)) {}

    static void DeclareFields(Engine::Fields<RunnerComponentStateSpeedParameter>& f) {
        f.Add("_speed", &RunnerComponentStateSpeedParameter::_speed)
            .Add("_tags", &RunnerComponentStateSpeedParameter::_tags);
    }

    [[nodiscard]] float Speed() const { return _speed; }
    [[nodiscard]] const TagCollection& Tags() const { return _tags; }

private:
    float _speed = 1.0f;
    TagCollection _tags;
};

// Authored fields after `_componentStates`, in order: `_animatorBackpackParameter` (1 while something is
// carried, 0 once emptied), `_animatorVelocityXParameter` and `_animatorVelocityYParameter` (the vector from
// the foot point to the next route point), `_animatorSpeedBonusParameter`, `_speedParameters` (the first
// entry's speed becomes the agent's speed at creation; an empty list is an authoring error, logged).
//
// Runs, by the kind of the state entered (at the end of the frame of the activation):
// - TaggedWaypoint: the scene objects tagged `_targetWaypointTag`, in the engine's listing order; the first
//   whose NavGraphPoint is reachable with blockers respected becomes the destination (StartRunning); none
//   reachable announces TargetWaypointNotFound and the unit stays;
// - Task: the worker's task workpoint becomes the destination (StartRunning);
// - Random: not implemented (fails loudly);
// - Idle: announces Idle.
// Every frame the agent's speed multiplier is the runner speed bonus. The first frame in which the agent has no
// next point ends a run under way (RunComplete) — also a run whose destination could not be set (no route),
// which therefore completes at the next update without the unit having moved.
//
// The backpack holds copies of the values put into it, in order; MoveBackpackToLevelResources adds them to the
// level's stock, announces ResourcesMovedToTheLevel with the backpack list itself, then empties it.
class RunnerComponent final : public BaseComponent<RunnerComponentState, RunnerStateType> {
    VELORA_CLASS(RunnerComponent, Engine::Behaviour)

public:
    // Declared for authored data and tools; no behaviour reads it.
    static constexpr float UpdateRate = 0.013f;

    static void DeclareFields(Engine::Fields<RunnerComponent>& f) {
        DeclareComponentFields(f);
        f.Add("_animatorBackpackParameter", &RunnerComponent::_animatorBackpackParameter)
            .Add("_animatorVelocityXParameter", &RunnerComponent::_animatorVelocityXParameter)
            .Add("_animatorVelocityYParameter", &RunnerComponent::_animatorVelocityYParameter)
            .Add("_animatorSpeedBonusParameter", &RunnerComponent::_animatorSpeedBonusParameter)
            .Add("_speedParameters", &RunnerComponent::_speedParameters);
    }

    // ---- Queries ----
    [[nodiscard]] float SpeedX() const { return nextPoint ? nextPoint->x : 0.0f; }
    [[nodiscard]] float SpeedY() const { return nextPoint ? nextPoint->y : 0.0f; }
    // The current state's kind; Idle without a current state.
    [[nodiscard]] RunnerStateType CurrentStateType() const;
    [[nodiscard]] bool BackpackIsEmpty() const { return _backpack.empty(); }
    [[nodiscard]] const std::vector<ResourceValue>& Backpack() const { return _backpack; }
    [[nodiscard]] bool Running() const { return _running; }
    [[nodiscard]] float ResultSpeedBonus() const { return _resultSpeedBonus; }
    [[nodiscard]] const std::optional<Engine::Vec2>& NextPoint() const { return nextPoint; }
    void SetNextPoint(std::optional<Engine::Vec2> point) { nextPoint = point; }
    // The unit's agent (null when the object has none).
    [[nodiscard]] NavGraphAgent* Agent() const { return _agent.Get(); }
    [[nodiscard]] const std::vector<RunnerComponentStateSpeedParameter>& SpeedParameters() const {
        return _speedParameters;
    }
    void SetSpeedParameters(std::vector<RunnerComponentStateSpeedParameter> parameters) {
        _speedParameters = std::move(parameters);
    }
    void SetAnimatorBackpackParameter(std::string name) {
        _animatorBackpackParameter = std::move(name);
        LookUpAnimatorParameters();
    }
    void SetAnimatorVelocityParameters(std::string x, std::string y) {
        _animatorVelocityXParameter = std::move(x);
        _animatorVelocityYParameter = std::move(y);
        LookUpAnimatorParameters();
    }
    void SetAnimatorSpeedBonusParameter(std::string name) {
        _animatorSpeedBonusParameter = std::move(name);
        LookUpAnimatorParameters();
    }

    // ---- Backpack ----
    // Appends copies of `resourceValues` in order (null: nothing) and sets the backpack parameter to 1.
    void AddToBackpack(const std::vector<ResourceValue>* resourceValues);
    // Adds every carried value to the level's stock in order, announces ResourcesMovedToTheLevel (also for an
    // empty backpack) and empties the backpack; the backpack parameter goes to 0.
    void MoveBackpackToLevelResources();

    // ---- Runs ----
    // The end of a run: empties the backpack into the stock when the state asks for it, then CompleteRunning
    // (TaggedWaypoint, Task, Random); nothing for Idle; a kind outside the enumeration fails loudly.
    void RunComplete();
    // The product of the active runner-speed bonuses affecting the unit (1 when none), also written to the
    // speed-bonus animator parameter.
    void RefreshResultSpeedBonus();
    // Replaces the animator (null: none).
    void SetAnimator(Engine::Animator* animator);

    void Awake() override;
    void Update() override;

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override;
    void DeactivateCurrentState() override;

private:
    void OnBonusEvent(const BonusEvent& bonusEvent);
    void StartTaggedWaypointRun(const RunnerComponentState& state);
    void StartTaskRun();
    void Dispatch(RunnerComponentEventType eventType);
    void SetAnimatorFloat(Engine::AnimatorParameterId parameter, float value) const;
    // The ids of the parameter names (when created and whenever a name is set in code).
    void LookUpAnimatorParameters();

    std::string _animatorBackpackParameter;
    std::string _animatorVelocityXParameter;
    std::string _animatorVelocityYParameter;
    std::string _animatorSpeedBonusParameter;
    std::vector<RunnerComponentStateSpeedParameter> _speedParameters;
    Engine::AnimatorParameterId _backpackParameterId;
    Engine::AnimatorParameterId _velocityXParameterId;
    Engine::AnimatorParameterId _velocityYParameterId;
    Engine::AnimatorParameterId _speedBonusParameterId;

    std::vector<ResourceValue> _backpack;
    bool _running = false;
    Engine::Ref<NavGraphAgent> _agent;
    Engine::Ref<Engine::Animator> _animator;
    std::set<std::string> _animatorParametersForTags;
    float _resultSpeedBonus = 1.0f;
    std::optional<Engine::Vec2> nextPoint;
    bool _listeningForBonuses = false;
};

}  // namespace Tessel
