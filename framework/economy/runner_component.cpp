// RunnerComponent: runs by state kind, per-frame arrival check, backpack and speed bonus.
#include "framework/economy/runner_component.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "framework/core/event_manager.h"
#include "framework/core/not_implemented_error.h"
#include "framework/economy/runner_backpack_event.h"
#include "framework/economy/worker_component.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_event.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/level.h"
#include "framework/level/runner_speed_bonus.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"

// Turns the state being entered into a run of the navigation agent. OnActivationComplete picks the
// run by the state's kind, and the run starters hand the agent a destination and set _running.
// Update then passes on the speed bonus and watches the agent each frame; once it has no next
// point, RunComplete delivers the backpack if asked and announces the end. Deactivation cancels a
// run instead of completing it. Bonus listening spans the same activation, with
// _listeningForBonuses keeping registration and removal paired.
VELORA_REGISTER_CLASS(Tessel::RunnerComponent)

namespace Tessel {

RunnerStateType RunnerComponent::CurrentStateType() const {
    const RunnerComponentState* state = CurrentState();
    return state != nullptr ? state->StateType() : RunnerStateType::Idle;
}

void RunnerComponent::Awake() {
    BaseComponent::Awake();
    _resultSpeedBonus = 1.0f;
    _agent = GetGameObject().GetComponent<NavGraphAgent>();
    // With an empty list the agent's speed is left untouched, so the unit can still run at the
    // speed the agent already has.
    if (_speedParameters.empty()) {
        Engine::Log::Error("RunnerComponent without speed parameters: " + GetGameObject().Name(), this);
    } else if (NavGraphAgent* agent = _agent.Get()) {
        agent->SetSpeed(_speedParameters.front().Speed());
    }
    _backpack.clear();
    LookUpAnimatorParameters();
    Engine::Animator* animator = nullptr;
    // The level object's animator takes precedence; the component on the unit's own object is the
    // fallback when there is no level object or it has no animator.
    if (const LevelObject* levelObject = GetLevelObject()) animator = levelObject->GetAnimator();
    if (animator == nullptr) animator = GetGameObject().GetComponent<Engine::Animator>();
    SetAnimator(animator);
}

void RunnerComponent::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
    _animatorParametersForTags.clear();
}

void RunnerComponent::LookUpAnimatorParameters() {
    _backpackParameterId = Engine::Animator::ParameterId(_animatorBackpackParameter);
    _velocityXParameterId = Engine::Animator::ParameterId(_animatorVelocityXParameter);
    _velocityYParameterId = Engine::Animator::ParameterId(_animatorVelocityYParameter);
    _speedBonusParameterId = Engine::Animator::ParameterId(_animatorSpeedBonusParameter);
}

void RunnerComponent::SetAnimatorFloat(Engine::AnimatorParameterId parameter, float value) const {
    // An unnamed parameter has the invalid id.
    if (!parameter.Valid()) return;
    // Without an animator the value is dropped, not kept for later: an animator set afterwards
    // receives a parameter only at its next write.
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat(parameter, value);
}

void RunnerComponent::Dispatch(RunnerComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(RunnerComponentEvent(eventType, Engine::Ref<RunnerComponent>(this)));
    }
}

// ---- Backpack ----

void RunnerComponent::AddToBackpack(const std::vector<ResourceValue>* resourceValues) {
    // The list must not be this runner's own backpack, because vector insert does not accept a
    // range taken from the same vector.
    if (resourceValues == nullptr) return;
    SetAnimatorFloat(_backpackParameterId, 1.0f);
    _backpack.insert(_backpack.end(), resourceValues->begin(), resourceValues->end());
}

void RunnerComponent::MoveBackpackToLevelResources() {
    // Written before anything is delivered: a listener that refills the backpack sets the
    // parameter back to 1 through AddToBackpack, and a later write here would overwrite that.
    SetAnimatorFloat(_backpackParameterId, 0.0f);
    // Listeners of the stock and of the backpack event may put new values into the backpack: only the values
    // carried when the delivery began are delivered and taken out, by index (the list may grow meanwhile).
    const std::size_t delivered = _backpack.size();
    if (Level* level = Level::Instance()) {
        // The second bound covers a list that shrinks meanwhile, for instance when a listener
        // calls this method again.
        for (std::size_t i = 0; i < delivered && i < _backpack.size(); ++i) {
            // A copy, since a listener that appends to the backpack may reallocate the vector and
            // leave a reference dangling.
            const ResourceValue value = _backpack[i];
            if (value.Resource() != nullptr) level->ModifyResourceCount(value);
        }
    }
    if (EventManager* hub = EventManager::Instance()) {
        // Sent before the erase because the event points at the list itself; listeners would
        // otherwise find the delivered values gone.
        hub->DispatchEvent(RunnerBackpackEvent(RunnerBackpackEventType::ResourcesMovedToTheLevel,
                                               Engine::Ref<RunnerComponent>(this), _backpack));
    }
    // Erases from the front, where the delivered values lie. With 3 values carried and 2 added by
    // listeners, 3 are erased and the 2 new ones stay for the next delivery. The smaller count
    // keeps the erase inside the list.
    const std::size_t taken = delivered < _backpack.size() ? delivered : _backpack.size();
    _backpack.erase(_backpack.begin(), _backpack.begin() + static_cast<std::ptrdiff_t>(taken));
}

// ---- Runs ----

void RunnerComponent::RunComplete() {
    const RunnerComponentState* state = CurrentState();
    if (state == nullptr) return;
    switch (state->StateType()) {
        case RunnerStateType::TaggedWaypoint:
        case RunnerStateType::Task:
        case RunnerStateType::Random:
            // Delivery comes before the announcement, so listeners of CompleteRunning find the
            // stock already raised.
            if (state->ClearBackpackOnArrival()) MoveBackpackToLevelResources();
            Dispatch(RunnerComponentEventType::CompleteRunning);
            return;
        case RunnerStateType::Idle:
            return;
    }
    throw std::out_of_range("RunnerComponent state type out of range: " + GetGameObject().Name());
}

void RunnerComponent::RefreshResultSpeedBonus() {
    const LevelObject* levelObject = GetLevelObject();
    // The whole product is taken afresh instead of adjusting the old one by the changed bonus, so
    // repeated events cannot build up an error.
    _resultSpeedBonus = levelObject != nullptr ? CombinedSpeedModifier<RunnerSpeedBonus>(*levelObject) : 1.0f;
    SetAnimatorFloat(_speedBonusParameterId, _resultSpeedBonus);
}

void RunnerComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    const Bonus* bonus = bonusEvent.Target().Get();
    const LevelObject* levelObject = GetLevelObject();
    if (bonus == nullptr || levelObject == nullptr) return;
    // The event's subtype is not looked at: whatever happened to a runner speed bonus that affects
    // this unit leads to the same refresh.
    if (dynamic_cast<const RunnerSpeedBonus*>(bonus) == nullptr) return;
    if (IsBonusAffecting(*bonus, *levelObject)) RefreshResultSpeedBonus();
}

void RunnerComponent::ActivateCurrentState() {
    // The flag prevents a second registration when states are activated in succession. It is set
    // only once a hub was found, so a later activation tries again.
    if (!_listeningForBonuses) {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<BonusEvent>(this, &RunnerComponent::OnBonusEvent);
            _listeningForBonuses = true;
        }
    }
    // Catches up with bonuses that changed while this component was not listening.
    RefreshResultSpeedBonus();
}

void RunnerComponent::OnActivationComplete() {
    const RunnerComponentState* state = CurrentState();
    // The activation may have been undone before this call, in which case no run may start.
    if (!Active() || state == nullptr) return;
    switch (state->StateType()) {
        case RunnerStateType::TaggedWaypoint:
            StartTaggedWaypointRun(*state);
            return;
        case RunnerStateType::Task:
            StartTaskRun();
            return;
        case RunnerStateType::Random:
            throw NotImplementedError("RunnerComponent state type Random: " + GetGameObject().Name());
        case RunnerStateType::Idle:
            Dispatch(RunnerComponentEventType::Idle);
            return;
    }
    throw std::out_of_range("RunnerComponent state type out of range: " + GetGameObject().Name());
}

void RunnerComponent::StartTaggedWaypointRun(const RunnerComponentState& state) {
    NavGraphAgent* agent = _agent.Get();
    NavGraph* graph = NavGraph::Instance();
    if (agent != nullptr && graph != nullptr) {
        for (Engine::GameObject* object : Engine::FindGameObjectsWithTag(state.TargetWaypointTag())) {
            const NavGraphPoint* point = object->GetComponent<NavGraphPoint>();
            if (point == nullptr) continue;
            const float cost = graph->GetPath(*agent, point->AffectedEdges(), nullptr, false);
            // The largest float marks a missing route. The first object below it wins, not the
            // cheapest: with costs of max, 40 and 10 in listing order, the one costing 40 is
            // chosen.
            if (cost >= std::numeric_limits<float>::max()) continue;
            agent->SetDestination(&point->AffectedEdges());
            // Set before the dispatch, so listeners see Running() as true, and one that
            // deactivates the component is not overruled afterwards.
            _running = true;
            Dispatch(RunnerComponentEventType::StartRunning);
            return;
        }
    }
    // Also reached without an agent or a graph. _running is not set here, so no CompleteRunning
    // follows from this attempt.
    Dispatch(RunnerComponentEventType::TargetWaypointNotFound);
}

void RunnerComponent::StartTaskRun() {
    const WorkerComponent* worker = GetGameObject().GetComponent<WorkerComponent>();
    if (NavGraphAgent* agent = _agent.Get())
        agent->SetDestination(worker != nullptr ? worker->TaskWaypoint() : nullptr);
    // Set even without an agent or a worker, so that Update can still end the run and
    // CompleteRunning is announced.
    _running = true;
    Dispatch(RunnerComponentEventType::StartRunning);
}

void RunnerComponent::Update() {
    NavGraphAgent* agent = _agent.Get();
    if (agent != nullptr) agent->SpeedBonus = _resultSpeedBonus;
    if (agent != nullptr && agent->NextPoint()) {
        const Engine::Vec3 position = GetTransform().Position();
        // Despite its name, the member holds an offset, not a position. With a next point of (5,
        // 3), a position of (1, 1) and a center of (0, 0.5), it becomes (4, 1.5). It is not
        // normalized, so its length shrinks as the unit approaches.
        nextPoint = *agent->NextPoint() - (Engine::Vec2{position.x, position.y} + agent->Center());
        SetAnimatorFloat(_velocityXParameterId, nextPoint->x);
        SetAnimatorFloat(_velocityYParameterId, nextPoint->y);
        return;
    }
    if (_running) {
        // Cleared before RunComplete, because a listener of CompleteRunning may start the next
        // run, and clearing afterwards would lose that run's flag.
        _running = false;
        RunComplete();
    }
}

void RunnerComponent::DeactivateCurrentState() {
    if (NavGraphAgent* agent = _agent.Get()) agent->SetDestination(nullptr);
    // Dropping the flag without RunComplete means an interrupted run announces no completion and
    // keeps its backpack.
    _running = false;
    if (_listeningForBonuses) {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<BonusEvent>(this, &RunnerComponent::OnBonusEvent);
        }
        // Cleared even when no hub is left, so the next activation registers anew.
        _listeningForBonuses = false;
    }
}

}  // namespace Tessel
