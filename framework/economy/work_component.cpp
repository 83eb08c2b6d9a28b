// WorkComponent: workpoints, start rules, the work routine and its rewards.
#include "framework/economy/work_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component_trigger.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_component_event.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_event.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/work_speed_bonus.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"

// Runs the work on a level object, from the task queued for it to the rewards. OnTaskEvent stores
// the task, OnWorkerEvent collects its workers as they start, and CheckWorkCanBeStarted starts the
// work routine once the state's rule is met. The routine adds progress until it reaches 1;
// FinishWork then pays the workers and hands the task to TaskManager as complete.
// _workStartedWithTask records which task the work was started for, so a task that arrives
// meanwhile is not completed by it. Leaving the state ends the work and completes, cancels or
// keeps the task.
VELORA_REGISTER_CLASS(Tessel::WorkComponent)
VELORA_REGISTER_CLASS(Tessel::OccupableWorkpoint)
VELORA_REGISTER_CLASS(Tessel::WorkComponentTrigger)

namespace Tessel {

namespace {

constexpr float kNoRoute = std::numeric_limits<float>::max();

// `value` when finite, else `fallback`: progress, parameters and events never see NaN or infinity.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// ---- WorkComponentState ----

WorkComponentState::WorkComponentState(const WorkComponentState& other)
    : BaseComponentState(other),
      _workTime(other._workTime),
      _resourceValuesForWorkers(other._resourceValuesForWorkers),
      _workersCount(other._workersCount) {}

// The list of all rewards holds pointers into this state's own _resourceValuesForWorkers, so it is
// emptied and rebuilt on demand. Copied from `other`, it would point into the other state's
// rewards.
WorkComponentState& WorkComponentState::operator=(const WorkComponentState& other) {
    if (this == &other) return *this;
    BaseComponentState::operator=(other);
    _workTime = other._workTime;
    _resourceValuesForWorkers = other._resourceValuesForWorkers;
    _workersCount = other._workersCount;
    _allResourcesForWorkers.clear();
    _allResourcesBuilt = false;
    return *this;
}

WorkComponentState::WorkComponentState(WorkComponentState&& other) noexcept
    : BaseComponentState(std::move(other)),
      _workTime(other._workTime),
      _resourceValuesForWorkers(std::move(other._resourceValuesForWorkers)),
      _workersCount(other._workersCount) {}

WorkComponentState& WorkComponentState::operator=(WorkComponentState&& other) noexcept {
    if (this == &other) return *this;
    BaseComponentState::operator=(std::move(other));
    _workTime = other._workTime;
    _resourceValuesForWorkers = std::move(other._resourceValuesForWorkers);
    _workersCount = other._workersCount;
    _allResourcesForWorkers.clear();
    _allResourcesBuilt = false;
    return *this;
}

// Replacing the rewards invalidates the pointers GetAllResourcesForWorkers has handed out, so
// callers must fetch the list again.
void WorkComponentState::SetResourceValuesForWorkers(std::vector<ResourcesForWorker> rewards) {
    _resourceValuesForWorkers = std::move(rewards);
    _allResourcesForWorkers.clear();
    _allResourcesBuilt = false;
}

// Built on demand and then kept. The list joins the rewards of all workers in order: two entries
// with 2 and 1 values give 3 pointers, with no mark of where one worker's share ends. A flag tells
// whether it is built, because an empty list can be a finished result.
const std::vector<const ResourceValue*>& WorkComponentState::GetAllResourcesForWorkers() const {
    if (!_allResourcesBuilt) {
        _allResourcesForWorkers.clear();
        for (const ResourcesForWorker& entry : _resourceValuesForWorkers) {
            for (const ResourceValue& value : entry.ResourceValues()) _allResourcesForWorkers.push_back(&value);
        }
        _allResourcesBuilt = true;
    }
    return _allResourcesForWorkers;
}

std::optional<std::vector<ResourceValue>> WorkComponentState::GetResourcesForWorker(std::size_t workerIndex,
                                                                                    float resourceCountModifier) const {
    // An index past the last entry gives no value, which differs from an entry with an empty list:
    // with 2 entries, worker index 2 gets nullopt.
    if (workerIndex >= _resourceValuesForWorkers.size()) return std::nullopt;
    const std::vector<ResourceValue>& values = _resourceValuesForWorkers[workerIndex].ResourceValues();
    // A modifier of 1 returns the counts as they are; otherwise each is multiplied, so a count of
    // 4 at 1.5 becomes 6.
    if (std::fabs(resourceCountModifier - 1.0f) <= std::numeric_limits<float>::denorm_min()) return values;
    std::vector<ResourceValue> scaled;
    scaled.reserve(values.size());
    for (const ResourceValue& value : values) {
        scaled.emplace_back(Engine::Ref<Resource>(value.Resource()), value.Count() * resourceCountModifier);
    }
    return scaled;
}

// ---- WorkComponent: queries ----

float WorkComponent::WorkTime() const {
    const WorkComponentState* state = CurrentState();
    return state != nullptr ? state->WorkTime() : 0.0f;
}

// Without a state the rule reads as one that needs no workers and WorkTime as 0, so work started
// then is done at its first step.
WorkStateType WorkComponent::CurrentStateType() const {
    const WorkComponentState* state = CurrentState();
    return state != nullptr ? state->StateType() : WorkStateType::WorkStartsWithoutWorkers;
}

std::vector<WorkerComponent*> WorkComponent::WorkersStarted() const {
    std::vector<WorkerComponent*> living;
    for (const Engine::Ref<WorkerComponent>& worker : _workersStarted) {
        if (worker) living.push_back(worker.Get());
    }
    return living;
}

std::size_t WorkComponent::ArrivedCount() const {
    return static_cast<std::size_t>(std::count_if(_workersStarted.begin(), _workersStarted.end(),
                                                  [](const Engine::Ref<WorkerComponent>& w) { return bool(w); }));
}

std::vector<NavGraphPoint*> WorkComponent::Workpoints() const {
    std::vector<NavGraphPoint*> points;
    // A filled list decides alone, even when all its points are gone; the children are searched
    // only when it is empty. That search leaves out a point on this object itself.
    if (!_workPoints.empty()) {
        for (const Engine::Ref<NavGraphPoint>& point : _workPoints) {
            if (point) points.push_back(point.Get());
        }
        return points;
    }
    for (NavGraphPoint* point : GetGameObject().GetComponentsInChildren<NavGraphPoint>()) {
        if (&point->GetGameObject() != &GetGameObject()) points.push_back(point);
    }
    return points;
}

NavGraphPoint* WorkComponent::GetWorkpoint() const {
    const std::vector<NavGraphPoint*> points = Workpoints();
    return points.empty() ? nullptr : points.front();
}

// Returns the edges and path cost of the cheapest free workpoint, or null with kNoRoute. A
// workpoint without an OccupableWorkpoint counts as free, and OccupeWorkpoint passes over it. With
// bound 6 and costs 7, 5 and 5, the first is over the bound, the second wins and lowers the limit
// to 5, and the third loses because equal is not cheaper: ties go to the earlier workpoint.
std::pair<const NavGraphPositionSet*, float> WorkComponent::GetNearestFreeWaypointWithDistance(
    const NavGraphPositionSet& fromEdges, bool allowBlocked, float bound) const {
    std::pair<const NavGraphPositionSet*, float> best{nullptr, kNoRoute};
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return best;
    // Only a workpoint strictly cheaper than the bound and every earlier one can win, so each search is
    // bounded by the cheaper of the two; a bounded search answers exactly below its bound.
    float limit = bound;
    for (NavGraphPoint* point : Workpoints()) {
        const OccupableWorkpoint* occupable = point->GetGameObject().GetComponent<OccupableWorkpoint>();
        if (occupable != nullptr && occupable->IsOcupied()) continue;
        const float cost = graph->GetPath(fromEdges, point->AffectedEdges(), nullptr, allowBlocked, limit);
        if (cost < best.second && cost < bound) {
            best = {&point->AffectedEdges(), cost};
            limit = cost;
        }
    }
    return best;
}

bool WorkComponent::HasReachableFreeWaypoint(const NavGraphPositionSet& fromEdges, bool allowBlocked) const {
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return false;
    for (NavGraphPoint* point : Workpoints()) {
        const OccupableWorkpoint* occupable = point->GetGameObject().GetComponent<OccupableWorkpoint>();
        if (occupable != nullptr && occupable->IsOcupied()) continue;
        if (IsReachableFrom(*graph, fromEdges, *point, allowBlocked)) return true;
    }
    return false;
}

// Remembers whether a route exists for each mix of workpoint, start, graph and allowBlocked. An
// entry answers only for the graph revision it was searched at: one stored at revision 4 is
// searched again and updated in place when asked at 5.
bool WorkComponent::IsReachableFrom(NavGraph& graph, const NavGraphPositionSet& fromEdges, const NavGraphPoint& point,
                                    bool allowBlocked) const {
    const auto search = [&] {
        return graph.GetPath(fromEdges, point.AffectedEdges(), nullptr, allowBlocked) < kNoRoute;
    };
    // Only a road point's table changes with the graph's revision; a unit's position set moves on its own.
    if (dynamic_cast<const NavGraphAffectedEdges*>(&fromEdges) == nullptr) return search();
    const std::uint64_t revision = NavGraph::Revision();
    for (ReachableMemo& memo : _reachableMemo) {
        if (memo.workpoint != &point || memo.from != &fromEdges || memo.graph != &graph ||
            memo.allowBlocked != allowBlocked) {
            continue;
        }
        if (memo.revision != revision) {
            memo.reachable = search();
            memo.revision = revision;
        }
        return memo.reachable;
    }
    const bool reachable = search();
    _reachableMemo.push_back({&point, &fromEdges, &graph, allowBlocked, revision, reachable});
    return reachable;
}

void WorkComponent::OccupeWorkpoint(const std::pair<const NavGraphPositionSet*, float>& workpointInfo,
                                    const WorkerComponent& worker) {
    NavGraph* graph = NavGraph::Instance();
    const NavGraphAgent* agent = worker.Agent();
    if (graph == nullptr || agent == nullptr) return;
    for (NavGraphPoint* point : Workpoints()) {
        OccupableWorkpoint* occupable = point->GetGameObject().GetComponent<OccupableWorkpoint>();
        if (occupable == nullptr) continue;
        if (graph->GetPath(*agent, point->AffectedEdges(), nullptr, false) == workpointInfo.second) {
            occupable->SetOccuped(worker.GetInstanceID());
        }
    }
}

void WorkComponent::DisoccupeWorkpoint(std::int32_t workerId) {
    for (NavGraphPoint* point : Workpoints()) {
        OccupableWorkpoint* occupable = point->GetGameObject().GetComponent<OccupableWorkpoint>();
        if (occupable != nullptr && occupable->IsOcupied() && occupable->WorkerId() == workerId) {
            occupable->Disoccuped();
        }
    }
}

void WorkComponent::OccupyWorkpoint(const NavGraphPositionSet* /*taskWaypoint*/) {}

// The pointer leads to the named state's own list, not to a copy, so its contents hold only until
// that state's rewards are replaced. Null means no such state; an empty list means a state without
// rewards.
const std::vector<const ResourceValue*>* WorkComponent::GetResourcesForWorker(
    std::string_view levelObjectStateName) const {
    const WorkComponentState* state = GetInnerStateForLevelObjectState(levelObjectStateName);
    return state != nullptr ? &state->GetAllResourcesForWorkers() : nullptr;
}

bool WorkComponent::HasResorcesForWorker() const {
    return std::any_of(_componentStates.begin(), _componentStates.end(),
                       [](const WorkComponentState& state) { return state.HasResourcesForWorkers(); });
}

// ---- Work control ----

void WorkComponent::SetAnimatorFloat(Engine::AnimatorParameterId parameter, float value) const {
    if (!parameter.Valid()) return;
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat(parameter, value);
}

void WorkComponent::Dispatch(WorkComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(WorkComponentEvent(eventType, Engine::Ref<WorkComponent>(this)));
    }
}

// Announces TaskStarted first and then ties the work to whatever task is current once the
// listeners have run. Without a task no TaskStarted goes out, and the work still runs.
void WorkComponent::StartWork() {
    if (TaskInQueue* task = _currentTask.get()) {
        // Held during the delivery: a listener may drop the task from the queue.
        const std::shared_ptr<TaskInQueue> keep = _currentTask;
        if (EventManager* hub = EventManager::Instance()) {
            hub->DispatchEvent(TaskInQueueEvent(TaskManagerEventType::TaskStarted, task));
        }
    }
    _workStartedWithTask = _currentTask;
    // One work routine per component: a routine still running from an earlier start would add its steps.
    StopRoutine(_workCoroutine);
    _workCoroutine = StartRoutine(PerformWork());
}

// Ends the routine without WorkComplete and without rewards. _currentTask stays, so its fate is up
// to the caller. _workProgress stays as well: the animator shows 0, but the value itself is reset
// in ActivateCurrentState.
void WorkComponent::StopWork() {
    SetAnimatorFloat(_progressParameterId, 0.0f);
    StopRoutine(_workCoroutine);
    _workCoroutine = {};
    _workStarted = false;
    _workStartedWithTask.reset();
}

void WorkComponent::CancelCurrentTask() {
    if (!_currentTask) return;
    if (TaskManager* manager = TaskManager::Instance()) manager->CancelTask(_currentTask.get());
}

// Asked at activation and whenever a worker of the task starts. Once work is marked as started it
// does nothing, so a late worker does not start it again.
void WorkComponent::CheckWorkCanBeStarted() {
    if (_workStarted) return;
    const WorkComponentState* state = CurrentState();
    const WorkStateType rule = CurrentStateType();
    const TaskInQueue* task = _currentTask.get();
    bool start = false;
    switch (rule) {
        case WorkStateType::WorkStartsWithOneWorker:
            start = task != nullptr && ArrivedCount() >= 1;
            break;
        case WorkStateType::WorkStartsWithoutWorkers:
            start = true;
            break;
        case WorkStateType::WorkStartsWithAllWorkers:
            // The workers needed are the entries still open plus the workers already assigned:
            // with 1 open and 2 assigned, 3 must arrive. A task that needs none starts at once, as
            // 0 equals 0.
            start = task != nullptr && ArrivedCount() == task->WorkerCosts().size() + task->Workers().size();
            break;
        case WorkStateType::WorkStartsWithSpecificWorkersCount:
            // Compared as signed numbers: a WorkersCount of 0 or below is met with no worker
            // present, whereas an unsigned comparison would turn -1 into a huge number.
            start = task != nullptr && state != nullptr &&
                    static_cast<std::int64_t>(ArrivedCount()) >= static_cast<std::int64_t>(state->WorkersCount());
            break;
        default:
            throw std::out_of_range("WorkComponent start rule out of range: " + GetGameObject().Name());
    }
    if (start) StartWork();
}

// Under the one-worker rule the speed is the sum of the arrived workers' bonuses divided by all
// workers needed: with 4 needed and two present at 1.0 and 1.5, it is 2.5 / 4 = 0.625. WorkStep
// asks anew each time, so later arrivals speed up work under way. The other rules run at 1
// whatever the number of workers.
float WorkComponent::CurrentWorkSpeed() const {
    switch (CurrentStateType()) {
        case WorkStateType::WorkStartsWithOneWorker: {
            const TaskInQueue* task = _currentTask.get();
            if (task == nullptr) return 0.0f;
            const std::size_t needed = task->WorkerCosts().size() + task->Workers().size();
            // A task that needs no worker has no share to work at.
            if (needed == 0) return 0.0f;
            float sum = 0.0f;
            for (const Engine::Ref<WorkerComponent>& worker : _workersStarted) {
                if (worker) sum += worker->ResultSpeedBonus();
            }
            return Finite(sum / static_cast<float>(needed), 0.0f);
        }
        default:
            return 1.0f;
    }
}

// Combines the speed bonuses from scratch instead of adjusting the old value, so the same call
// serves when a bonus comes and when it goes. The fallback of 1 leaves the speed unchanged.
void WorkComponent::RefreshResultSpeedBonus() {
    const LevelObject* levelObject = GetLevelObject();
    _resultSpeedBonus =
        Finite(levelObject != nullptr ? CombinedSpeedModifier<WorkSpeedBonus>(*levelObject) : 1.0f, 1.0f);
    SetAnimatorFloat(_speedBonusParameterId, _resultSpeedBonus);
}

// The clock is set just before the loop so that the first step does not count time from before the
// start. The test after WorkStep finishes the work in the step that fills it, without waiting
// another kStepSeconds.
Engine::Routine WorkComponent::PerformWork() {
    _lastStepTime = Engine::Time::CurrentTime();
    _workStarted = true;
    while (_workProgress < 1.0f) {
        WorkStep();
        if (_workProgress >= 1.0f) break;
        co_await Engine::WaitForSeconds(kStepSeconds);
    }
    FinishWork();
}

void WorkComponent::WorkStep() {
    const double now = Engine::Time::CurrentTime();
    const float elapsed = static_cast<float>(now - _lastStepTime);
    _lastStepTime = now;
    const float timeScale = Engine::Time::TimeScale();
    const float factor = timeScale > 1.0f ? timeScale : 1.0f;
    const float workTime = WorkTime();
    // Written as a negation so that NaN, for which the comparison is false, also counts as no
    // duration.
    if (!(workTime > 0.0f) || !std::isfinite(workTime)) {
        // No duration: done at the first step.
        _workProgress = 1.0f;
    } else {
        // Half a second at time scale 2, with a work time of 10, speed 0.5 and bonus 1.2, adds 0.5
        // * 2 / 10 * 0.5 * 1.2 = 0.06. A time scale below 1 counts as 1. Progress is not capped:
        // 0.98 becomes 1.04, and the animator receives that value.
        const float increment = elapsed * factor / workTime * CurrentWorkSpeed() * _resultSpeedBonus;
        _workProgress = Finite(_workProgress + Finite(increment, 0.0f), _workProgress);
    }
    SetAnimatorFloat(_progressParameterId, _workProgress);
    Dispatch(WorkComponentEventType::WorkProgress);
}

// Listening ends first, so no further worker joins while the rewards are handed out. The rewards
// come before WorkComplete, so its listeners find them already in the backpacks, and the task is
// completed last.
void WorkComponent::FinishWork() {
    StopListeningToStateEvents();
    const WorkComponentState* state = CurrentState();
    if (state != nullptr && state->HasResourcesForWorkers()) {
        const LevelObject* levelObject = GetLevelObject();
        const float modifier =
            Finite(levelObject != nullptr ? CombinedWorkResourcesModifier(*levelObject) : 1.0f, 1.0f);
        const std::vector<WorkerComponent*> arrived = WorkersStarted();
        if (arrived.size() > state->ResourceValuesForWorkers().size()) {
            Engine::Log::Error("WorkComponent has fewer rewards than arrived workers: " + GetGameObject().Name(), this);
        }
        // Rewards go by place among the living arrivals, not by identity: if the first of three
        // workers is destroyed, the second takes the first reward. A worker without a runner still
        // uses up its place, and one past the last entry gets nothing.
        for (std::size_t i = 0; i < arrived.size(); ++i) {
            RunnerComponent* runner = arrived[i]->Runner();
            if (runner == nullptr) continue;
            std::optional<std::vector<ResourceValue>> reward = state->GetResourcesForWorker(i, modifier);
            if (reward) runner->AddToBackpack(&*reward);
        }
    }
    Dispatch(WorkComponentEventType::WorkComplete);
    // A WorkComplete listener may make the object leave this state, and DeactivateCurrentState
    // then completes and drops the task; the null test keeps it from being completed twice. A task
    // queued during the work differs from _workStartedWithTask and is left alone.
    if (_currentTask && _currentTask == _workStartedWithTask) {
        // _currentTask is emptied before CompleteTask, so a new task that the completion sets off
        // for this component is not wiped afterwards.
        const std::shared_ptr<TaskInQueue> task = std::move(_currentTask);
        _currentTask.reset();
        if (TaskManager* manager = TaskManager::Instance()) manager->CompleteTask(task.get());
    }
}

// ---- Events ----

void WorkComponent::OnTaskEvent(const TaskInQueueEvent& taskEvent) {
    if (taskEvent.EventSubtype() != TaskManagerEventType::TaskQueued) return;
    TaskInQueue* task = taskEvent.Target();
    const LevelObject* levelObject = GetLevelObject();
    if (task == nullptr || levelObject == nullptr || task->Target() != levelObject) return;
    // The new task replaces the current one, and the cleared mark lets the next
    // CheckWorkCanBeStarted start work for it.
    _workStarted = false;
    std::shared_ptr<TaskInQueue> shared;
    if (TaskManager* manager = TaskManager::Instance()) shared = manager->FindQueuedTask(task);
    // A task queued by someone else than the manager is held without ownership.
    _currentTask = shared ? std::move(shared) : std::shared_ptr<TaskInQueue>(std::shared_ptr<void>(), task);
}

void WorkComponent::OnWorkerEvent(const WorkerComponentEvent& workerEvent) {
    if (workerEvent.EventSubtype() != WorkerComponentEventType::TaskStarted) return;
    WorkerComponent* worker = workerEvent.Target().Get();
    const TaskInQueue* task = _currentTask.get();
    if (worker == nullptr || task == nullptr) return;
    // Worker events are not addressed to one work component, so the worker must be among this
    // task's workers. A worker that starts twice is listed once, which keeps ArrivedCount right
    // for the start rules.
    const auto& workers = task->Workers();
    if (std::find_if(workers.begin(), workers.end(),
                     [worker](const Engine::Ref<WorkerComponent>& w) { return w.Get() == worker; }) == workers.end()) {
        return;
    }
    if (std::find_if(_workersStarted.begin(), _workersStarted.end(), [worker](const Engine::Ref<WorkerComponent>& w) {
            return w.Get() == worker;
        }) == _workersStarted.end()) {
        _workersStarted.emplace_back(worker);
    }
    CheckWorkCanBeStarted();
}

void WorkComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    const Bonus* bonus = bonusEvent.Target().Get();
    const LevelObject* levelObject = GetLevelObject();
    if (bonus == nullptr || levelObject == nullptr) return;
    if (dynamic_cast<const WorkSpeedBonus*>(bonus) == nullptr) return;
    if (IsBonusAffecting(*bonus, *levelObject)) RefreshResultSpeedBonus();
}

// Both FinishWork and DeactivateCurrentState come here; the flag makes the second call do nothing.
void WorkComponent::StopListeningToStateEvents() {
    if (!_listeningToStateEvents) return;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<WorkerComponentEvent>(this, &WorkComponent::OnWorkerEvent);
        hub->RemoveEventListener<BonusEvent>(this, &WorkComponent::OnBonusEvent);
    }
    _listeningToStateEvents = false;
}

// ---- Lifecycle ----

void WorkComponent::Awake() {
    BaseComponent::Awake();
    _progressParameterId = Engine::Animator::ParameterId(_animatorProgressParameter);
    _speedBonusParameterId = Engine::Animator::ParameterId(_animatorSpeedBonusParameter);
    _workersStarted.clear();
    // Tasks are heard from here until OnDestroy, whatever the current state, so a task queued
    // before its work state becomes active is not missed.
    if (EventManager* hub = EventManager::Instance()) {
        hub->AddEventListener<TaskInQueueEvent>(this, &WorkComponent::OnTaskEvent);
        _listeningToTasks = true;
    }
    if (const LevelObject* levelObject = GetLevelObject()) _animator = levelObject->GetAnimator();
    if (!_animator) _animator = GetGameObject().GetComponent<Engine::Animator>();
}

void WorkComponent::ActivateCurrentState() {
    // Progress, arrivals and the started mark of the previous state must be cleared before
    // CheckWorkCanBeStarted, which counts the arrivals and does nothing while work is marked as
    // started.
    _workProgress = 0.0f;
    SetAnimatorFloat(_progressParameterId, _workProgress);
    _workersStarted.clear();
    _workStarted = false;
    CheckWorkCanBeStarted();
    RefreshResultSpeedBonus();
    if (!_listeningToStateEvents) {
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<WorkerComponentEvent>(this, &WorkComponent::OnWorkerEvent);
            hub->AddEventListener<BonusEvent>(this, &WorkComponent::OnBonusEvent);
            _listeningToStateEvents = true;
        }
    }
}

void WorkComponent::DeactivateCurrentState() {
    // Here the work was started for the current task: leaving the state while it runs counts as
    // done and completes the task, otherwise the task is cancelled. The local copy keeps the task
    // alive after the manager takes it off the queue.
    if (_currentTask && _currentTask == _workStartedWithTask) {
        const std::shared_ptr<TaskInQueue> task = _currentTask;
        TaskManager* manager = TaskManager::InstalledInstance();
        if (_workStarted) {
            if (manager != nullptr) manager->CompleteTask(task.get());
            StopWork();
        } else if (manager != nullptr) {
            manager->CancelTask(task.get());
        }
        _currentTask.reset();
    } else {
        StopWork();
        // A task that has not started and whose object leaves every work record could never be worked: it is
        // cancelled (refund, workers sent back). Switching to another record keeps it for the new one.
        const LevelObject* levelObject = GetLevelObject();
        const bool leavesEveryRecord =
            levelObject == nullptr || GetInnerStateForLevelObjectState(levelObject->CurrentStateName()) == nullptr;
        if (_currentTask && leavesEveryRecord) {
            const std::shared_ptr<TaskInQueue> task = std::move(_currentTask);
            _currentTask.reset();
            if (TaskManager* manager = TaskManager::InstalledInstance()) manager->CancelTask(task.get());
        }
    }
    StopListeningToStateEvents();
}

// Cancels a task that disabling the base class has left in place, so that it does not stay queued
// for a disabled component.
void WorkComponent::OnDisable() {
    BaseComponent::OnDisable();
    if (_currentTask) {
        if (TaskManager* manager = TaskManager::InstalledInstance()) manager->CancelTask(_currentTask.get());
        _currentTask.reset();
    }
}

void WorkComponent::OnDestroy() {
    if (_listeningToTasks) {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<TaskInQueueEvent>(this, &WorkComponent::OnTaskEvent);
        }
        _listeningToTasks = false;
    }
    BaseComponent::OnDestroy();
}

}  // namespace Tessel
