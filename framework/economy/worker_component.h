// WorkerComponent: makes a level object a worker unit of one kind that receives and reports tasks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/worker_component_event.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

class BonusEvent;
class NavGraphAgent;
class NavGraphPositionSet;
class RunnerComponent;
class RunnerComponentEvent;
class TaskInQueue;
class WorkerResource;

// Values are stored in authored data: never renumber them.
enum class WorkerComponentStateType : std::int32_t {
    // The unit may take tasks.
    Active = 0,
    Busy = 1,
};
static_assert(static_cast<std::int32_t>(WorkerComponentStateType::Active) == 0);
static_assert(static_cast<std::int32_t>(WorkerComponentStateType::Busy) == 1);
VELORA_ENUM_MEMBERS(WorkerComponentStateType, Active, Busy)

// Authored field after the base fields: `_resource`, the unit's worker kind in the states of the record (an
// asset that must be a WorkerResource).
class WorkerComponentState : public BaseComponentState<WorkerComponentStateType> {
public:
    static void DeclareFields(Engine::Fields<WorkerComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_resource", &WorkerComponentState::_resource);
    }

    [[nodiscard]] Tessel::Resource* Resource() const { return _resource.Get(); }
    void SetResource(Engine::Ref<Tessel::Resource> resource) { _resource = std::move(resource); }

private:
    Engine::Ref<Tessel::Resource> _resource;
};

// Authored field after `_componentStates`: `_animatorSpeedBonusParameter` (receives the worker speed bonus).
//
// While a record is active the unit is in the task manager's pool (joining at its end at every activation)
// and counts 1 in the level's stock of its kind (and, through the kind, of the kinds it can act as). On the
// runner's CompleteRunning in a Task runner state it announces TaskStarted: the target's work component counts
// it as arrived.
//
// The current task is shared with the task manager's queue: it stays readable on the unit after the queue
// let it go without telling the unit (CancelAll), until the unit forgets it. The workpoint table is held with
// its scene holder and reads null once that object is gone.
class WorkerComponent final : public BaseComponent<WorkerComponentState, WorkerComponentStateType> {
    VELORA_CLASS(WorkerComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<WorkerComponent>& f) {
        DeclareComponentFields(f);
        f.Add("_animatorSpeedBonusParameter", &WorkerComponent::_animatorSpeedBonusParameter);
    }

    // ---- Queries ----
    // A current state of kind Active, no task, and an empty backpack (or no runner).
    [[nodiscard]] bool IsFree() const;
    // The current state's worker kind; null without a state or when the authored kind is no worker kind.
    [[nodiscard]] const Tessel::WorkerResource* WorkerResource() const;
    [[nodiscard]] TaskInQueue* CurrentTask() const { return _currentTask.get(); }
    [[nodiscard]] const std::shared_ptr<TaskInQueue>& SharedCurrentTask() const { return _currentTask; }
    // The affected-edge table of the workpoint assigned with the current task; null when none or once the
    // workpoint's object is gone.
    [[nodiscard]] const NavGraphPositionSet* TaskWaypoint() const;
    [[nodiscard]] float ResultSpeedBonus() const { return _resultSpeedBonus; }
    [[nodiscard]] RunnerComponent* Runner() const { return _runnerComponent.Get(); }
    [[nodiscard]] NavGraphAgent* Agent() const { return _agent.Get(); }
    // The worker entry of the current task this unit fills (for handing it back when the unit goes).
    [[nodiscard]] const TaskCost& TakenCost() const { return _takenCost; }
    void SetAnimatorSpeedBonusParameter(std::string name) { _animatorSpeedBonusParameter = std::move(name); }

    // ---- Tasks ----
    // Ignored when the unit already has a task; otherwise records both and announces TaskRecieved. A task that
    // is not in the task manager's queue is held without ownership and must outlive its use here.
    void StartTask(TaskInQueue* newTask, const NavGraphPositionSet* taskWaypoint);
    void StartTask(std::shared_ptr<TaskInQueue> newTask, const NavGraphPositionSet* taskWaypoint,
                   const TaskCost& takenCost = {});
    // With a task: TaskCancelled (the task still on the unit), then the task is forgotten.
    void CancelTask();
    // With a task: TaskComplete (the task still on the unit), then the task is forgotten.
    void CompleteTask();
    // Forgets the task without an event.
    void ClearTask();
    // Hands the values to the runner (copies), if there is one.
    void AddResourceValuesToBackpack(const std::vector<ResourceValue>* values);
    // The product of the active worker-speed bonuses affecting the unit (1 when none), also written to the
    // speed-bonus animator parameter.
    void RefreshResultSpeedBonus();

    void Awake() override;
    void OnDestroy() override;

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override;

private:
    void OnBonusEvent(const BonusEvent& bonusEvent);
    void OnRunnerEvent(const RunnerComponentEvent& runnerEvent);
    void Dispatch(WorkerComponentEventType eventType);
    void ChangeLevelCount(const WorkerComponentState& state, float change);

    std::string _animatorSpeedBonusParameter;

    float _resultSpeedBonus = 1.0f;
    const NavGraphPositionSet* _taskWaypoint = nullptr;
    Engine::Ref<const Engine::Object> _taskWaypointHolder;
    bool _taskWaypointHasHolder = false;
    Engine::Ref<RunnerComponent> _runnerComponent;
    Engine::Ref<NavGraphAgent> _agent;
    std::shared_ptr<TaskInQueue> _currentTask;
    TaskCost _takenCost;
    bool _listening = false;
};

}  // namespace Tessel
