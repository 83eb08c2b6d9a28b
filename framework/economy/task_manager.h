// TaskManager: the level's dispatcher of work — task queue, worker pool, payment and assignment.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/scene_singleton.h"

namespace Tessel {

class LevelObject;
class NavGraphPositionSet;
class Task;
class TaskInQueue;
class WorkerComponent;
class WorkerResource;

// A scene singleton of the level scene. Ordering a task queues it (TaskQueued, then its resource costs are
// paid); at the end of every frame an assignment pass gives each queued task that still needs workers at most
// one new worker: the free worker that can act as a pending kind and has the cheapest path to a free workpoint
// of the target (ties: the worker registered first). Cancelling refunds the costs paid at queuing; completing
// queues the task's follow-up at the end of the frame with the same workers (only the follow-up of the task
// completed last in a frame).
//
// Queued tasks are owned by the queue and shared with the workers and work components that hold them, so a
// holder never reads a task that is gone. Workers and targets are held by handle: a destroyed worker leaves
// the pool and hands its entry back to its task; a task whose target is gone gets no more workers.
class TaskManager : public SceneSingleton<TaskManager> {
    VELORA_CLASS(TaskManager, SceneSingleton<TaskManager>)

public:
    TaskManager() = default;
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Creates the lists and starts the assignment routine.
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Pool ----
    // Appends the worker unless it is registered already.
    void AddWorker(WorkerComponent* worker);
    void RemoveWorker(WorkerComponent* worker);
    // The registered workers that still exist, in registration order.
    [[nodiscard]] std::vector<WorkerComponent*> TaskWorkers() const;
    // Some registered worker of exactly this kind (not a kind that can act as it) is free.
    [[nodiscard]] bool HasFreeWorkers(const WorkerResource* workerResource) const;

    // ---- Queue ----
    // Orders `task` on `taskInitiator`, handing it at once to `taskWorkers` (in order, each without a task) as
    // far as they fit a pending entry and find a free workpoint. Ignored when the same task is queued for the
    // same initiator, when it is not available, or when it has no target.
    void AddTask(LevelObject* taskInitiator, const Task* task,
                 const std::vector<WorkerComponent*>* taskWorkers = nullptr);
    // Workers told to cancel and their workpoints released, the target's work stopped, the task out of the
    // queue, TaskCancelled, then the refund. Nothing for a task that is not queued.
    void CancelTask(TaskInQueue* taskInQueue);
    // From the last queued task to the first: out of the queue, TaskCancelled, refund. Units are not told.
    void CancelAll();
    // Workers told the task is complete and their workpoints released, TaskComplete, the follow-up scheduled,
    // the task out of the queue. Nothing is refunded.
    void CompleteTask(TaskInQueue* taskInQueue);
    // With a level, changes the level's count of each resource cost by `modifier` × its count, in order.
    static void UpdateLevelResources(const TaskInQueue& taskInQueue, float modifier);
    // At the end of this frame, orders the follow-up of `taskInQueue` on its initiator with `workers`; replaces
    // a follow-up that is still waiting.
    void AddDeferredNextTask(std::shared_ptr<TaskInQueue> taskInQueue,
                             std::vector<Engine::Ref<WorkerComponent>> workers);

    [[nodiscard]] const std::vector<std::shared_ptr<TaskInQueue>>& TasksQueue() const { return _tasksQueue; }
    // The queue's owning pointer of `taskInQueue`, or empty when it is not queued.
    [[nodiscard]] std::shared_ptr<TaskInQueue> FindQueuedTask(const TaskInQueue* taskInQueue) const;

    // One assignment pass (the routine runs one at the end of every frame).
    void CheckTasksToStartPass();
    // A worker that goes away while holding a task: it leaves its task's workers, its entry goes back to the
    // task's pending entries, and its workpoints are released.
    void ReleaseWorker(WorkerComponent& worker);

private:
    Engine::Routine CheckTasksToStart();
    Engine::Routine DeferredNextTask(std::shared_ptr<TaskInQueue> taskInQueue,
                                     std::vector<Engine::Ref<WorkerComponent>> workers);
    void StartAssignmentRoutine();
    // Hands `taskInQueue` to `worker` for the pending entry at `entryIndex` at the workpoint found.
    void Assign(const std::shared_ptr<TaskInQueue>& taskInQueue, WorkerComponent& worker, std::size_t entryIndex,
                const std::pair<const NavGraphPositionSet*, float>& workpoint);
    void RemoveFromQueue(const TaskInQueue* taskInQueue);

    std::vector<Engine::Ref<WorkerComponent>> _taskWorkers;
    std::vector<std::shared_ptr<TaskInQueue>> _tasksQueue;
    Engine::RoutineHandle _checkTasksCoroutine;
    Engine::RoutineHandle _nextTaskCoroutine;
};

}  // namespace Tessel
