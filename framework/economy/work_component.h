// WorkComponent: the work done on a level object — workpoints, arrived workers, progress, rewards.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_parameter_id.h"
#include "engine/asset/enum_members.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/work_component_event.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/navigation/nav_graph_point.h"

namespace Engine {
class Animator;
}

namespace Tessel {

class BonusEvent;
class NavGraph;
class NavGraphPositionSet;
class TaskInQueue;
class TaskInQueueEvent;
class WorkerComponent;
class WorkerComponentEvent;

// The start rule of a work state. Values are stored in authored data: never renumber them.
enum class WorkStateType : std::int32_t {
    // With a task and at least one arrived worker; speed = sum of the arrived workers' speed bonuses ÷ the
    // number of workers the task needs.
    WorkStartsWithOneWorker = 0,
    // At once when the state is activated, with or without a task; speed 1.
    WorkStartsWithoutWorkers = 1,
    // With a task once every worker it needs has arrived; speed 1.
    WorkStartsWithAllWorkers = 2,
    // With a task once `_workersCount` workers have arrived; speed 1.
    WorkStartsWithSpecificWorkersCount = 3,
};
static_assert(static_cast<std::int32_t>(WorkStateType::WorkStartsWithOneWorker) == 0);
static_assert(static_cast<std::int32_t>(WorkStateType::WorkStartsWithoutWorkers) == 1);
static_assert(static_cast<std::int32_t>(WorkStateType::WorkStartsWithAllWorkers) == 2);
static_assert(static_cast<std::int32_t>(WorkStateType::WorkStartsWithSpecificWorkersCount) == 3);
VELORA_ENUM_MEMBERS(WorkStateType, WorkStartsWithOneWorker, WorkStartsWithoutWorkers, WorkStartsWithAllWorkers,
                    WorkStartsWithSpecificWorkersCount)

// Per-state record. Authored fields after the base fields, in order: `_workTime` (seconds for progress 0 → 1
// at speed 1), `_resourceValuesForWorkers` (entry i is the reward of the i-th arrived worker), `_workersCount`
// (arrived workers needed by WorkStartsWithSpecificWorkersCount).
class WorkComponentState : public BaseComponentState<WorkStateType> {
public:
    // One worker's reward.
    class ResourcesForWorker {
    public:
        ResourcesForWorker() = default;
        explicit ResourcesForWorker(std::vector<ResourceValue> values) : _resourceValues(std::move(values)) {}

        static void DeclareFields(Engine::Fields<ResourcesForWorker>& f) {
            f.Add("_resourceValues", &ResourcesForWorker::_resourceValues);
        }

        [[nodiscard]] const std::vector<ResourceValue>& ResourceValues() const { return _resourceValues; }

    private:
        std::vector<ResourceValue> _resourceValues;
    };

    WorkComponentState() = default;
    WorkComponentState(const WorkComponentState& other);
    WorkComponentState& operator=(const WorkComponentState& other);
    WorkComponentState(WorkComponentState&& other) noexcept;
    WorkComponentState& operator=(WorkComponentState&& other) noexcept;
    ~WorkComponentState() = default;

    static void DeclareFields(Engine::Fields<WorkComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_workTime", &WorkComponentState::_workTime)
            .Add("_resourceValuesForWorkers", &WorkComponentState::_resourceValuesForWorkers)
            .Add("_workersCount", &WorkComponentState::_workersCount);
    }

    [[nodiscard]] float WorkTime() const { return _workTime; }
    [[nodiscard]] std::int32_t WorkersCount() const { return _workersCount; }
    [[nodiscard]] const std::vector<ResourcesForWorker>& ResourceValuesForWorkers() const {
        return _resourceValuesForWorkers;
    }
    void SetWorkTime(float workTime) { _workTime = workTime; }
    void SetWorkersCount(std::int32_t count) { _workersCount = count; }
    void SetResourceValuesForWorkers(std::vector<ResourcesForWorker> rewards);

    [[nodiscard]] bool HasResourcesForWorkers() const { return !_resourceValuesForWorkers.empty(); }
    // Every reward value of this record, entry by entry (built once, then cached).
    [[nodiscard]] const std::vector<const ResourceValue*>& GetAllResourcesForWorkers() const;
    // The reward of the worker at `workerIndex`: none beyond the list; the entry's values when the modifier is
    // 1 (within the smallest positive float); else copies with each count multiplied by the modifier.
    [[nodiscard]] std::optional<std::vector<ResourceValue>> GetResourcesForWorker(std::size_t workerIndex,
                                                                                  float resourceCountModifier) const;

private:
    float _workTime = 0.0f;
    std::vector<ResourcesForWorker> _resourceValuesForWorkers;
    std::int32_t _workersCount = 0;
    // Run time only; never copied (it points into this record's own entries).
    mutable std::vector<const ResourceValue*> _allResourcesForWorkers;
    mutable bool _allResourcesBuilt = false;
};

// An optional component on a workpoint's object. Authored fields: `isOcupied`, `workerId` (the instance id of
// the worker component occupying it). A workpoint without one is never occupied.
class OccupableWorkpoint : public Engine::Component {
    VELORA_CLASS(OccupableWorkpoint, Engine::Component)

public:
    static void DeclareFields(Engine::Fields<OccupableWorkpoint>& f) {
        f.Add("isOcupied", &OccupableWorkpoint::isOcupied).Add("workerId", &OccupableWorkpoint::workerId);
    }

    [[nodiscard]] bool IsOcupied() const { return isOcupied; }
    [[nodiscard]] std::int32_t WorkerId() const { return workerId; }
    void SetOccuped(std::int32_t id) {
        isOcupied = true;
        workerId = id;
    }
    // Clears the flag and keeps the id.
    void Disoccuped() { isOcupied = false; }

private:
    bool isOcupied = false;
    std::int32_t workerId = 0;
};

// Authored fields after `_componentStates`, in order: `_animatorProgressParameter` (receives the progress),
// `_animatorSpeedBonusParameter` (receives the work speed bonus), `_workPoints` (when empty, every
// NavGraphPoint among the object's children is a workpoint, looked up each time).
//
// The queued task aimed at this object becomes its current task when TaskQueued is delivered (the component
// listens from its creation, so before the object's own transitions see the same event). Arrived workers of
// the current task are counted on their TaskStarted; when the current state's start rule is met the work
// routine runs in steps of 0.1 s of game time:
//     progress += elapsed × (time scale if above 1, else 1) ÷ work time × CurrentWorkSpeed × speed bonus
// (so a time scale above 1 acts twice: once in the clock and once as the factor), dispatching WorkProgress at
// every step. At progress 1 the arrived workers get their rewards (× the work-resources bonus) into their
// backpacks, WorkComplete is dispatched, and the task is completed unless a state change has done that already.
// A work time of 0 or less completes at the first step; no step ever writes a value that is not finite.
//
// Leaving a record: the task the work started with is completed (the work had started) and the work stops. A
// current task that has not started is kept when another record takes over (it may start there), and cancelled
// when the object enters a state that no record covers, or when the component is disabled.
class WorkComponent final : public BaseComponent<WorkComponentState, WorkStateType> {
    VELORA_CLASS(WorkComponent, Engine::Behaviour)

public:
    static constexpr float kStepSeconds = 0.1f;

    static void DeclareFields(Engine::Fields<WorkComponent>& f) {
        DeclareComponentFields(f);
        f.Add("_animatorProgressParameter", &WorkComponent::_animatorProgressParameter)
            .Add("_animatorSpeedBonusParameter", &WorkComponent::_animatorSpeedBonusParameter)
            .Add("_workPoints", &WorkComponent::_workPoints);
    }

    // ---- Task and progress ----
    [[nodiscard]] TaskInQueue* CurrentTask() const { return _currentTask.get(); }
    [[nodiscard]] const std::shared_ptr<TaskInQueue>& SharedCurrentTask() const { return _currentTask; }
    void SetCurrentTask(std::shared_ptr<TaskInQueue> task) { _currentTask = std::move(task); }
    [[nodiscard]] float WorkProgress() const { return _workProgress; }
    void SetWorkProgress(float progress) { _workProgress = progress; }
    [[nodiscard]] bool WorkStarted() const { return _workStarted; }
    [[nodiscard]] float ResultSpeedBonus() const { return _resultSpeedBonus; }
    // The current state's work time; 0 without a state.
    [[nodiscard]] float WorkTime() const;
    // The current state's start rule; WorkStartsWithoutWorkers without a state.
    [[nodiscard]] WorkStateType CurrentStateType() const;
    // The workers of the current task that have arrived and still exist, in arrival order.
    [[nodiscard]] std::vector<WorkerComponent*> WorkersStarted() const;

    // ---- Workpoints ----
    // The authored workpoints that exist, or every NavGraphPoint below the object when none is authored.
    [[nodiscard]] std::vector<NavGraphPoint*> Workpoints() const;
    void SetWorkPoints(std::vector<Engine::Ref<NavGraphPoint>> points) { _workPoints = std::move(points); }
    // The authored workpoints (empty: every road point below the object is one).
    [[nodiscard]] const std::vector<Engine::Ref<NavGraphPoint>>& WorkPoints() const { return _workPoints; }
    // The first workpoint, or null.
    [[nodiscard]] NavGraphPoint* GetWorkpoint() const;
    // The free workpoint with the strictly cheapest path from `fromEdges` (the first on ties): its table and
    // cost; null and the largest float when none is free and reachable. With a `bound` only workpoints
    // cheaper than it count: the answer is the unbounded one when that costs less than the bound, else none.
    [[nodiscard]] std::pair<const NavGraphPositionSet*, float> GetNearestFreeWaypointWithDistance(
        const NavGraphPositionSet& fromEdges, bool allowBlocked, float bound = std::numeric_limits<float>::max()) const;
    // Whether some free workpoint has a path from `fromEdges`: the answer of GetNearestFreeWaypointWithDistance
    // being non-null, without looking for the cheapest (the search ends at the first reachable one).
    [[nodiscard]] bool HasReachableFreeWaypoint(const NavGraphPositionSet& fromEdges, bool allowBlocked) const;
    // Marks occupied by `worker` every occupable workpoint whose cost from the worker's agent (blockers
    // respected) equals the cost of `workpointInfo` exactly.
    void OccupeWorkpoint(const std::pair<const NavGraphPositionSet*, float>& workpointInfo,
                         const WorkerComponent& worker);
    // Frees every workpoint occupied by the worker with this instance id.
    void DisoccupeWorkpoint(std::int32_t workerId);
    // Does nothing.
    void OccupyWorkpoint(const NavGraphPositionSet* taskWaypoint);

    // ---- Rewards ----
    // Every reward value of the record for that level-object state, or null when no record applies.
    [[nodiscard]] const std::vector<const ResourceValue*>* GetResourcesForWorker(
        std::string_view levelObjectStateName) const;
    // Some record has a reward entry.
    [[nodiscard]] bool HasResorcesForWorker() const;

    // ---- Work control ----
    // TaskStarted for the current task (if any), then the work routine (its first step runs at once).
    void StartWork();
    // Progress parameter to 0, the routine stopped, not started; the progress value stays.
    void StopWork();
    void CancelCurrentTask();
    // Starts the work when the current state's start rule is met (a rule outside the enumeration fails).
    void CheckWorkCanBeStarted();
    [[nodiscard]] float CurrentWorkSpeed() const;
    void RefreshResultSpeedBonus();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override;

private:
    Engine::Routine PerformWork();
    // One step of the routine: advances the progress and announces it.
    void WorkStep();
    void FinishWork();
    void OnTaskEvent(const TaskInQueueEvent& taskEvent);
    void OnWorkerEvent(const WorkerComponentEvent& workerEvent);
    void OnBonusEvent(const BonusEvent& bonusEvent);
    void StopListeningToStateEvents();
    // Unnamed parameters (the invalid id) are skipped.
    void SetAnimatorFloat(Engine::AnimatorParameterId parameter, float value) const;
    void Dispatch(WorkComponentEventType eventType);
    [[nodiscard]] std::size_t ArrivedCount() const;

    std::string _animatorProgressParameter;
    std::string _animatorSpeedBonusParameter;
    std::vector<Engine::Ref<NavGraphPoint>> _workPoints;
    // The parameter names' ids, looked up when the component is created.
    Engine::AnimatorParameterId _progressParameterId;
    Engine::AnimatorParameterId _speedBonusParameterId;

    bool _workStarted = false;
    std::vector<Engine::Ref<WorkerComponent>> _workersStarted;
    // Whether a workpoint has a path from a road point's table, as of a graph revision (NavGraph::Revision):
    // asked again only once a graph changed. Occupancy is looked at on every question.
    struct ReachableMemo {
        const NavGraphPoint* workpoint = nullptr;
        const NavGraphPositionSet* from = nullptr;
        const NavGraph* graph = nullptr;
        bool allowBlocked = false;
        std::uint64_t revision = 0;
        bool reachable = false;
    };
    [[nodiscard]] bool IsReachableFrom(NavGraph& graph, const NavGraphPositionSet& fromEdges,
                                       const NavGraphPoint& point, bool allowBlocked) const;
    mutable std::vector<ReachableMemo> _reachableMemo;
    Engine::RoutineHandle _workCoroutine;
    float _resultSpeedBonus = 1.0f;
    Engine::Ref<Engine::Animator> _animator;
    double _lastStepTime = 0.0;
    std::shared_ptr<TaskInQueue> _workStartedWithTask;
    float _workProgress = 0.0f;
    std::shared_ptr<TaskInQueue> _currentTask;
    bool _listeningToStateEvents = false;
    bool _listeningToTasks = false;
};

}  // namespace Tessel
