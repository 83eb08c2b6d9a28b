// TaskManager: ordering, cancelling, completing, follow-ups and the end-of-frame assignment pass.
#include "framework/economy/task_manager.h"

#include <algorithm>
#include <limits>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/lifecycle.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph_agent.h"

// Keeps the queue of ordered tasks and the pool of workers, and matches one to the other. AddTask
// turns an available task into a TaskInQueue, pays its resource costs and may hand it given
// workers at once; an end-of-frame routine finds workers for whatever is still pending. Both paths
// meet in Assign, which moves an entry from the pending worker costs to the assigned workers.
// CancelTask and CompleteTask release the workers and take the task off the queue, the first with
// a refund, the second with an optional follow-up order. Worker calls and events can change the
// queue midway, so tasks are held by shared_ptr and looked up again where that matters.
VELORA_REGISTER_CLASS(Tessel::TaskManager)

namespace Tessel {

namespace {

// Gives null both for a null object and for one without the component, so callers need a single
// test.
WorkComponent* WorkComponentOf(const LevelObject* levelObject) {
    return levelObject != nullptr ? levelObject->GetGameObject().GetComponent<WorkComponent>() : nullptr;
}

// The event carries a bare pointer, so callers hold a shared_ptr across the call in case a
// listener takes the task off the queue.
void DispatchTaskEvent(TaskManagerEventType eventType, TaskInQueue& taskInQueue) {
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(TaskInQueueEvent(eventType, &taskInQueue));
}

// Null marks a cost that is not paid in workers; a cost without a kind gives null too.
const WorkerResource* AsWorkerKind(const TaskCost& cost) {
    return dynamic_cast<const WorkerResource*>(cost.Resource());
}

// The first pending entry of `taskInQueue` that `kind` can act as, or the entry count.
std::size_t FirstFittingEntry(const TaskInQueue& taskInQueue, const WorkerResource& kind) {
    const std::vector<TaskCost>& entries = taskInQueue.WorkerCosts();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // CanActAS lets a worker fill an entry of another kind that it can stand in for, unlike
        // HasFreeWorkers, which wants the exact kind.
        if (kind.CanActAS(AsWorkerKind(entries[i]))) return i;
    }
    // The size means that nothing fits, so callers must compare against it before using the result
    // as an index.
    return entries.size();
}

}  // namespace

// ---- Lifecycle ----

void TaskManager::Init() {
    // Both lists are dropped silently: no cancel events are sent and no costs are refunded.
    _taskWorkers.clear();
    _tasksQueue.clear();
    // On an inactive object nothing starts here; OnEnable starts the routine later.
    if (Engine::Lifecycle::IsLive(GetGameObject()) && GetGameObject().ActiveInHierarchy()) StartAssignmentRoutine();
}

void TaskManager::OnEnable() {
    // An instance that is not the installed one never starts the assignment pass from here.
    if (InstalledInstance() == this) StartAssignmentRoutine();
}

void TaskManager::OnDisable() {
    StopRoutine(_checkTasksCoroutine);
    // This drops a follow-up order still waiting for the end of the frame; OnEnable restarts only
    // the assignment routine.
    StopRoutine(_nextTaskCoroutine);
}

void TaskManager::OnDestroy() {
    // Both routines work on this object's members, so they end before the base class tears down.
    StopRoutine(_checkTasksCoroutine);
    StopRoutine(_nextTaskCoroutine);
    SceneSingleton::OnDestroy();
}

void TaskManager::StartAssignmentRoutine() {
    // Routines end when the object is deactivated; enabling it again starts a new one.
    if (_checkTasksCoroutine.IsRunning()) return;
    _checkTasksCoroutine = StartRoutine(CheckTasksToStart());
}

Engine::Routine TaskManager::CheckTasksToStart() {
    while (true) {
        // The wait is what yields control in this endless loop. It also lets tasks and workers
        // added during the frame be considered together in one pass.
        co_await Engine::WaitForEndOfFrame{};
        CheckTasksToStartPass();
    }
}

// ---- Pool ----

void TaskManager::AddWorker(WorkerComponent* worker) {
    if (worker == nullptr) return;
    if (std::any_of(_taskWorkers.begin(), _taskWorkers.end(),
                    [worker](const Engine::Ref<WorkerComponent>& w) { return w.Get() == worker; })) {
        return;
    }
    // Appending matters: pool order settles ties between equally near workers in the assignment
    // pass.
    _taskWorkers.emplace_back(worker);
}

void TaskManager::RemoveWorker(WorkerComponent* worker) {
    // References to destroyed workers are swept out on the same occasion, whichever worker is
    // being removed.
    std::erase_if(_taskWorkers, [worker](const Engine::Ref<WorkerComponent>& w) { return !w || w.Get() == worker; });
}

std::vector<WorkerComponent*> TaskManager::TaskWorkers() const {
    std::vector<WorkerComponent*> living;
    // Destroyed workers are skipped but stay in the pool until the next RemoveWorker or Init. The
    // returned pointers do not keep the workers alive.
    for (const Engine::Ref<WorkerComponent>& worker : _taskWorkers) {
        if (worker) living.push_back(worker.Get());
    }
    return living;
}

bool TaskManager::HasFreeWorkers(const WorkerResource* workerResource) const {
    return std::any_of(_taskWorkers.begin(), _taskWorkers.end(),
                       [workerResource](const Engine::Ref<WorkerComponent>& w) {
                           return w && w->WorkerResource() == workerResource && w->IsFree();
                       });
}

void TaskManager::ReleaseWorker(WorkerComponent& worker) {
    // Leaving the pool comes first and happens even for an idle worker; the rest only concerns one
    // that is on a task.
    RemoveWorker(&worker);
    // The local shared_ptr keeps the task alive through ClearTask, which may let go of the
    // worker's own hold on it.
    const std::shared_ptr<TaskInQueue> task = worker.SharedCurrentTask();
    if (!task) return;
    auto& workers = task->Workers();
    const auto it = std::find_if(workers.begin(), workers.end(),
                                 [&worker](const Engine::Ref<WorkerComponent>& w) { return w.Get() == &worker; });
    if (it != workers.end()) {
        // Erasing here and pushing the taken cost back below keeps assigned plus pending constant:
        // with 2 assigned and 1 pending, releasing one leaves 1 assigned and 2 pending.
        workers.erase(it);
        // The entry it filled is pending again, so another worker can be found for it.
        if (worker.TakenCost().Resource() != nullptr) task->WorkerCosts().push_back(worker.TakenCost());
    }
    // Workpoints are freed by the worker's instance ID, which makes this one available to a
    // replacement.
    if (WorkComponent* work = WorkComponentOf(task->Target())) work->DisoccupeWorkpoint(worker.GetInstanceID());
    worker.ClearTask();
}

// ---- Queue ----

std::shared_ptr<TaskInQueue> TaskManager::FindQueuedTask(const TaskInQueue* taskInQueue) const {
    // Turns a bare pointer into shared ownership and tells whether the task is still queued; an
    // empty result means it is not.
    if (taskInQueue == nullptr) return {};
    const auto it =
        std::find_if(_tasksQueue.begin(), _tasksQueue.end(),
                     [taskInQueue](const std::shared_ptr<TaskInQueue>& t) { return t.get() == taskInQueue; });
    return it != _tasksQueue.end() ? *it : std::shared_ptr<TaskInQueue>{};
}

void TaskManager::RemoveFromQueue(const TaskInQueue* taskInQueue) {
    const auto it =
        std::find_if(_tasksQueue.begin(), _tasksQueue.end(),
                     [taskInQueue](const std::shared_ptr<TaskInQueue>& t) { return t.get() == taskInQueue; });
    // Does nothing when the task has already left, so it can follow calls that may have removed
    // it.
    if (it != _tasksQueue.end()) _tasksQueue.erase(it);
}

void TaskManager::UpdateLevelResources(const TaskInQueue& taskInQueue, float modifier) {
    Level* level = Level::Instance();
    if (level == nullptr) return;
    // A modifier of -1 pays and 1 refunds: a cost of 30 changes the stock by -30 when queued and
    // by +30 when cancelled. Worker costs are not in this list, so they never touch the stock.
    for (const TaskCost& cost : taskInQueue.ResourceCosts()) {
        if (cost.Resource() == nullptr) continue;
        level->ModifyResourceCount(cost.Resource(), modifier * static_cast<float>(cost.ResourceCount()));
    }
}

void TaskManager::AddTask(LevelObject* taskInitiator, const Task* task,
                          const std::vector<WorkerComponent*>* taskWorkers) {
    if (task == nullptr || taskInitiator == nullptr) return;
    // The same task may be queued on several objects at once, but only once per initiator; a
    // repeated order is ignored without an event.
    if (std::any_of(_tasksQueue.begin(), _tasksQueue.end(), [&](const std::shared_ptr<TaskInQueue>& queued) {
            return queued->Initiator() == taskInitiator && queued->Task() == task;
        })) {
        return;
    }
    // Checked before anything is queued or paid, and against the initiator, for whom the costs are
    // computed as well.
    if (!task->IsTaskAvailable(taskInitiator)) return;

    LevelObject* target = nullptr;
    switch (task->TargetType()) {
        case TaskTargetType::TaskInitiator:
        case TaskTargetType::PreviousTaskTarget:
            target = taskInitiator;
            break;
        case TaskTargetType::LevelObjectWithTags:
            if (const Level* level = Level::Instance()) target = level->GetLevelObjectByTags(task->TargetTags());
            break;
    }
    // Up to here nothing is queued or paid, so giving up needs no cleanup.
    if (target == nullptr) return;

    auto queued = std::make_shared<TaskInQueue>(task, taskInitiator, target);
    // A task without worker costs skips these checks and may target an object that has no
    // WorkComponent.
    if (!queued->WorkerCosts().empty()) {
        // Workers are found through the target's workpoints: without them the task could never be worked.
        const WorkComponent* work = WorkComponentOf(target);
        if (work == nullptr) {
            Engine::Log::Error("WorkComponent is null: task " + task->Name() + " on " + target->GetGameObject().Name(),
                               this);
            return;
        }
        if (work->Workpoints().empty()) {
            Engine::Log::Error(
                "WorkComponent without workpoints: task " + task->Name() + " on " + target->GetGameObject().Name(),
                this);
            return;
        }
    }
    // Queued before the event, so that a listener can already find or cancel the task. Payment
    // follows the event, so listeners still see the stock from before it.
    _tasksQueue.push_back(queued);
    DispatchTaskEvent(TaskManagerEventType::TaskQueued, *queued);
    UpdateLevelResources(*queued, -1.0f);

    // Null for a plain order, which then waits for the assignment pass; a follow-up passes the
    // workers of the finished task.
    if (taskWorkers == nullptr) return;
    for (WorkerComponent* worker : *taskWorkers) {
        // A worker may have been given another task since it was listed. Once all entries are
        // filled the remaining workers are passed over: of 3 workers offered to a task that needs
        // 2, the third stays unassigned.
        if (worker == nullptr || worker->CurrentTask() != nullptr || queued->WorkerCosts().empty()) continue;
        // The task may have left the queue during an earlier hand-over.
        if (!FindQueuedTask(queued.get())) return;
        const WorkerResource* kind = worker->WorkerResource();
        WorkComponent* work = WorkComponentOf(queued->Target());
        const NavGraphAgent* agent = worker->Agent();
        if (kind == nullptr || work == nullptr || agent == nullptr) continue;
        const std::size_t entry = FirstFittingEntry(*queued, *kind);
        if (entry == queued->WorkerCosts().size()) continue;
        // Searched anew for each worker, because the preceding Assign may have occupied a
        // workpoint.
        const auto workpoint = work->GetNearestFreeWaypointWithDistance(*agent, false);
        if (workpoint.first == nullptr) continue;
        Assign(queued, *worker, entry, workpoint);
    }
}

void TaskManager::Assign(const std::shared_ptr<TaskInQueue>& taskInQueue, WorkerComponent& worker,
                         std::size_t entryIndex, const std::pair<const NavGraphPositionSet*, float>& workpoint) {
    std::vector<TaskCost>& entries = taskInQueue->WorkerCosts();
    // Copied, because the erase on the next line invalidates references to the entry. The worker
    // receives this copy, and ReleaseWorker can put it back. The index must be below the entry
    // count, and the workpoint must not be null.
    const TaskCost taken = entries[entryIndex];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(entryIndex));
    // Both lists are updated before StartTask, so code that it triggers sees a consistent count of
    // assigned and pending workers.
    taskInQueue->Workers().emplace_back(&worker);
    // A weak reference, despite its name: it does not keep the worker alive but shows whether
    // StartTask destroyed it, in which case no workpoint may be occupied for it.
    const Engine::Ref<WorkerComponent> keep(&worker);
    worker.StartTask(taskInQueue, workpoint.first, taken);
    if (!keep) return;
    // The component is looked up again, since the target may have gone during StartTask.
    if (WorkComponent* work = WorkComponentOf(taskInQueue->Target())) work->OccupeWorkpoint(workpoint, worker);
}

void TaskManager::CancelTask(TaskInQueue* taskInQueue) {
    // A task that is not queued is ignored, so cancelling twice gives no second refund.
    const std::shared_ptr<TaskInQueue> task = FindQueuedTask(taskInQueue);
    if (!task) return;
    WorkComponent* work = WorkComponentOf(task->Target());
    // Walked on a copy, as a worker's CancelTask may alter the task's own list.
    const std::vector<Engine::Ref<WorkerComponent>> workers = task->Workers();
    for (const Engine::Ref<WorkerComponent>& worker : workers) {
        if (!worker) continue;
        // Read beforehand, because the worker may not survive its CancelTask while its workpoint
        // must still be freed.
        const std::int32_t workerId = worker->GetInstanceID();
        worker->CancelTask();
        if (work != nullptr) work->DisoccupeWorkpoint(workerId);
    }
    // A task that a newer one replaced as the target's current task leaves the newer one's work alone.
    if (work != nullptr && (work->CurrentTask() == task.get() || work->CurrentTask() == nullptr)) {
        work->StopWork();
        work->SetCurrentTask(nullptr);
    }
    // Removed before the event, so a listener can order the same task again without the duplicate
    // check in AddTask turning it down.
    RemoveFromQueue(task.get());
    DispatchTaskEvent(TaskManagerEventType::TaskCancelled, *task);
    // Returns the costs stored when the task was queued, so a later change in the task's price
    // does not alter the refund.
    UpdateLevelResources(*task, 1.0f);
}

void TaskManager::CancelAll() {
    // Each task leaves the queue before its event goes out, newest first. The condition is tested
    // anew each time, so tasks that listeners add meanwhile are cancelled too.
    while (!_tasksQueue.empty()) {
        const std::shared_ptr<TaskInQueue> task = _tasksQueue.back();
        _tasksQueue.pop_back();
        DispatchTaskEvent(TaskManagerEventType::TaskCancelled, *task);
        UpdateLevelResources(*task, 1.0f);
    }
}

void TaskManager::CompleteTask(TaskInQueue* taskInQueue) {
    // A task that is not queued is wrapped below in a shared_ptr without ownership, so its caller
    // must keep it alive, until the end of the frame if a follow-up is to be ordered.
    if (taskInQueue == nullptr) return;
    std::shared_ptr<TaskInQueue> task = FindQueuedTask(taskInQueue);
    // Completion does not require the task to be queued; one that is not is held by its caller.
    if (!task) task = std::shared_ptr<TaskInQueue>(std::shared_ptr<void>(), taskInQueue);
    WorkComponent* work = WorkComponentOf(task->Target());
    // The copy guards the loop against changes to the list and also preserves who did the work,
    // for the follow-up below.
    const std::vector<Engine::Ref<WorkerComponent>> workers = task->Workers();
    for (const Engine::Ref<WorkerComponent>& worker : workers) {
        if (!worker) continue;
        const std::int32_t workerId = worker->GetInstanceID();
        worker->CompleteTask();
        if (work != nullptr) {
            work->DisoccupeWorkpoint(workerId);
        } else {
            Engine::Log::Error("WorkComponent is null", this);
        }
    }
    // Sent while the task is still queued, the reverse of CancelTask: a listener that orders the
    // same task on the same initiator is turned down as a duplicate.
    DispatchTaskEvent(TaskManagerEventType::TaskComplete, *task);
    if (const Task* asset = task->Task(); asset != nullptr && asset->NextTask() != nullptr) {
        AddDeferredNextTask(task, workers);
    }
    RemoveFromQueue(task.get());
}

void TaskManager::AddDeferredNextTask(std::shared_ptr<TaskInQueue> taskInQueue,
                                      std::vector<Engine::Ref<WorkerComponent>> workers) {
    StopRoutine(_nextTaskCoroutine);
    _nextTaskCoroutine = StartRoutine(DeferredNextTask(std::move(taskInQueue), std::move(workers)));
}

// The parameters are taken by value so that the coroutine owns them across the wait; references
// would outlive what the caller passed in.
Engine::Routine TaskManager::DeferredNextTask(std::shared_ptr<TaskInQueue> taskInQueue,
                                              std::vector<Engine::Ref<WorkerComponent>> workers) {
    // By the end of the frame the finished task has left the queue. Ordered at once, a task that
    // names itself as its next would be rejected by AddTask as a duplicate.
    co_await Engine::WaitForEndOfFrame{};
    const Task* task = taskInQueue->Task();
    if (task == nullptr) co_return;
    std::vector<WorkerComponent*> living;
    for (const Engine::Ref<WorkerComponent>& worker : workers) {
        // Workers destroyed during the wait are dropped.
        if (worker) living.push_back(worker.Get());
    }
    // The follow-up passes through all the usual checks and payment, so it is silently skipped
    // when it is not available or the initiator is gone.
    AddTask(taskInQueue->Initiator(), task->NextTask(), &living);
}

// ---- Assignment ----

void TaskManager::CheckTasksToStartPass() {
    // Handing a task out dispatches events whose listeners may change the queue and the pool: both are walked
    // on copies, and a task that left the queue meanwhile is passed over.
    const std::vector<std::shared_ptr<TaskInQueue>> queue = _tasksQueue;
    // Queue order is priority: an older task picks its worker before a newer one is considered.
    for (const std::shared_ptr<TaskInQueue>& task : queue) {
        // Nothing is pending, either because the task is fully staffed or because it needs no
        // workers.
        if (task->WorkerCosts().empty()) continue;
        WorkComponent* work = WorkComponentOf(task->Target());
        if (work == nullptr) continue;
        if (!FindQueuedTask(task.get())) continue;

        WorkerComponent* bestWorker = nullptr;
        std::size_t bestEntry = 0;
        std::pair<const NavGraphPositionSet*, float> bestWorkpoint{nullptr, std::numeric_limits<float>::max()};
        for (const Engine::Ref<WorkerComponent>& ref : _taskWorkers) {
            WorkerComponent* worker = ref.Get();
            if (worker == nullptr || !worker->IsFree()) continue;
            const WorkerResource* kind = worker->WorkerResource();
            const NavGraphAgent* agent = worker->Agent();
            if (kind == nullptr || agent == nullptr) continue;
            // The first fitting entry decides; the workpoint search does not depend on the entry.
            const std::size_t entry = FirstFittingEntry(*task, *kind);
            if (entry == task->WorkerCosts().size()) continue;
            // Only a workpoint strictly cheaper than the best candidate's replaces it (the earlier worker
            // keeps a tie), so the search is bounded by that cost.
            const auto workpoint = work->GetNearestFreeWaypointWithDistance(
                *agent, false, bestWorker != nullptr ? bestWorkpoint.second : std::numeric_limits<float>::max());
            if (workpoint.first == nullptr) continue;
            // With workers at costs 12, 8 and 8, the first is taken as there is no candidate yet,
            // the second replaces it as 8 is below 12, and the third fails 8 < 8, so the second is
            // chosen.
            if (bestWorker == nullptr || workpoint.second < bestWorkpoint.second) {
                bestWorker = worker;
                bestEntry = entry;
                bestWorkpoint = workpoint;
            }
        }
        // Called after the walk over the pool, since StartTask may change the pool and invalidate
        // the iteration. Each pass gives a task at most one worker, so 3 pending entries need at
        // least three passes.
        if (bestWorker != nullptr) Assign(task, *bestWorker, bestEntry, bestWorkpoint);
    }
}

}  // namespace Tessel
