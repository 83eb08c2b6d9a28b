// WorkerComponent: pool registration and counting, tasks, arrival and speed bonus.
#include "framework/economy/worker_component.h"

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_event.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/level.h"
#include "framework/level/worker_speed_bonus.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_position_set.h"

// Ties a unit to the worker pool, to one task at a time and to a speed multiplier. Activation
// joins the task manager's pool, counts the unit in the level's stock and subscribes to bonus and
// runner events; deactivation reverses these steps. A task enters through StartTask, is reported
// as started when the unit's own runner arrives, and leaves through CompleteTask, CancelTask or
// ClearTask. Listeners get a reference to the unit, so its fields must be right before an event
// goes out.
VELORA_REGISTER_CLASS(Tessel::WorkerComponent)

namespace Tessel {

bool WorkerComponent::IsFree() const {
    const WorkerComponentState* state = CurrentState();
    if (state == nullptr || _currentTask) return false;
    // A unit whose task is gone but whose backpack still holds goods does not count as free.
    if (const RunnerComponent* runner = _runnerComponent.Get(); runner != nullptr && !runner->BackpackIsEmpty()) {
        return false;
    }
    return state->StateType() == WorkerComponentStateType::Active;
}

const WorkerResource* WorkerComponent::WorkerResource() const {
    const WorkerComponentState* state = CurrentState();
    return state != nullptr ? dynamic_cast<const Tessel::WorkerResource*>(state->Resource()) : nullptr;
}

const NavGraphPositionSet* WorkerComponent::TaskWaypoint() const {
    // An empty reference alone cannot tell a table that never had a holder from one whose holder
    // was destroyed. The flag does, so the raw pointer is not handed out once its holder is gone.
    if (_taskWaypointHasHolder && !_taskWaypointHolder) return nullptr;
    return _taskWaypoint;
}

void WorkerComponent::Dispatch(WorkerComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(WorkerComponentEvent(eventType, Engine::Ref<WorkerComponent>(this)));
    }
}

// ---- Tasks ----

void WorkerComponent::StartTask(TaskInQueue* newTask, const NavGraphPositionSet* taskWaypoint) {
    std::shared_ptr<TaskInQueue> shared;
    if (TaskManager* manager = TaskManager::InstalledInstance()) shared = manager->FindQueuedTask(newTask);
    // The aliasing constructor with an empty owner gives a pointer that tests as set but has a use
    // count of 0 and deletes nothing, so resetting it leaves the caller's task alone.
    if (!shared && newTask != nullptr) shared = std::shared_ptr<TaskInQueue>(std::shared_ptr<void>(), newTask);
    StartTask(std::move(shared), taskWaypoint);
}

void WorkerComponent::StartTask(std::shared_ptr<TaskInQueue> newTask, const NavGraphPositionSet* taskWaypoint,
                                const TaskCost& takenCost) {
    if (_currentTask || !newTask) return;
    // Task, cost and waypoint are all stored before the event, so that its listeners can read them
    // from the unit.
    _currentTask = std::move(newTask);
    _takenCost = takenCost;
    _taskWaypoint = taskWaypoint;
    const Engine::Object* holder = taskWaypoint != nullptr ? taskWaypoint->Holder() : nullptr;
    _taskWaypointHolder = holder;
    _taskWaypointHasHolder = holder != nullptr;
    Dispatch(WorkerComponentEventType::TaskRecieved);
}

void WorkerComponent::CancelTask() {
    if (!_currentTask) return;
    // The task is still set while listeners run, so a task filter can read it; for the same reason
    // a StartTask call from a listener is ignored.
    Dispatch(WorkerComponentEventType::TaskCancelled);
    ClearTask();
}

void WorkerComponent::CompleteTask() {
    if (!_currentTask) return;
    Dispatch(WorkerComponentEventType::TaskComplete);
    ClearTask();
}

void WorkerComponent::ClearTask() {
    _currentTask.reset();
    _takenCost = {};
}

void WorkerComponent::AddResourceValuesToBackpack(const std::vector<ResourceValue>* values) {
    if (RunnerComponent* runner = _runnerComponent.Get()) runner->AddToBackpack(values);
}

void WorkerComponent::RefreshResultSpeedBonus() {
    const LevelObject* levelObject = GetLevelObject();
    _resultSpeedBonus = levelObject != nullptr ? CombinedSpeedModifier<WorkerSpeedBonus>(*levelObject) : 1.0f;
    if (!_animatorSpeedBonusParameter.empty() && levelObject != nullptr) {
        if (Engine::Animator* animator = levelObject->GetAnimator()) {
            animator->SetFloat(_animatorSpeedBonusParameter, _resultSpeedBonus);
        }
    }
}

// ---- Events ----

void WorkerComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    const Bonus* bonus = bonusEvent.Target().Get();
    const LevelObject* levelObject = GetLevelObject();
    if (bonus == nullptr || levelObject == nullptr) return;
    if (dynamic_cast<const WorkerSpeedBonus*>(bonus) == nullptr) return;
    // The product is rebuilt from scratch whatever the bonus event reports, so nothing has to be
    // divided out when a bonus ends.
    if (IsBonusAffecting(*bonus, *levelObject)) RefreshResultSpeedBonus();
}

void WorkerComponent::OnRunnerEvent(const RunnerComponentEvent& runnerEvent) {
    if (!Active() || runnerEvent.EventSubtype() != RunnerComponentEventType::CompleteRunning) return;
    const RunnerComponent* runner = runnerEvent.Target().Get();
    // The subscription is not bound to one runner, so level objects are compared; the null test
    // keeps two missing ones from counting as a match.
    if (runner == nullptr || runner->GetLevelObject() == nullptr || runner->GetLevelObject() != GetLevelObject()) {
        return;
    }
    if (runner->CurrentStateType() != RunnerStateType::Task) return;
    Dispatch(WorkerComponentEventType::TaskStarted);
    RefreshResultSpeedBonus();
}

// ---- Lifecycle ----

void WorkerComponent::Awake() {
    BaseComponent::Awake();
    _runnerComponent = GetGameObject().GetComponent<RunnerComponent>();
    _agent = GetGameObject().GetComponent<NavGraphAgent>();
}

void WorkerComponent::ChangeLevelCount(const WorkerComponentState& state, float change) {
    if (WorkerResource() == nullptr) return;
    if (Level* level = Level::Instance()) level->ModifyResourceCount(state.Resource(), change);
}

void WorkerComponent::ActivateCurrentState() {
    const WorkerComponentState* state = CurrentState();
    if (WorkerResource() == nullptr) {
        // Only logged: the unit still joins the pool below, but ChangeLevelCount leaves the stock
        // alone.
        Engine::Log::Error("WorkerComponent state without a worker kind: " + GetGameObject().Name(), this);
    }
    if (TaskManager* manager = TaskManager::Instance()) manager->AddWorker(this);
    if (state != nullptr) ChangeLevelCount(*state, 1.0f);
    // Prevents subscribing twice on repeated activation; without an event manager the flag stays
    // false and the next activation tries again.
    if (!_listening) {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<BonusEvent>(this, &WorkerComponent::OnBonusEvent);
            hub->AddEventListener<RunnerComponentEvent>(this, &WorkerComponent::OnRunnerEvent);
            _listening = true;
        }
    }
    RefreshResultSpeedBonus();
}

void WorkerComponent::DeactivateCurrentState() {
    if (_listening) {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<BonusEvent>(this, &WorkerComponent::OnBonusEvent);
            hub->RemoveEventListener<RunnerComponentEvent>(this, &WorkerComponent::OnRunnerEvent);
        }
        _listening = false;
    }
    if (const WorkerComponentState* state = CurrentState()) {
        // Same condition as for the +1 at activation, so a state without a worker kind takes
        // nothing out. CurrentState must still be the state being left, or another kind would lose
        // the 1.
        if (WorkerResource() != nullptr) {
            if (Level* level = Level::InstalledInstance()) level->ModifyResourceCount(state->Resource(), -1.0f);
        }
    }
    if (TaskManager* manager = TaskManager::InstalledInstance()) manager->RemoveWorker(this);
}

void WorkerComponent::OnDestroy() {
    // Done before the base teardown, while the task and its taken cost can still be read from the
    // unit.
    if (_currentTask) {
        if (TaskManager* manager = TaskManager::InstalledInstance()) manager->ReleaseWorker(*this);
    }
    BaseComponent::OnDestroy();
}

}  // namespace Tessel
