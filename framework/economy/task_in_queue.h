// TaskInQueue: a task ordered on a level object, from its queuing until it completes or is cancelled.
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"

namespace Tessel {

class LevelObject;
class WorkerComponent;

// Made by the task manager. It holds the task, the object on which it was ordered and the object where the
// work is done (held weakly: either may go while the task is queued), the workers assigned so far and the
// costs: construction takes task->GetCurrentCosts(initiator) — the costs are computed for the initiator, not
// for the target — and puts each worker cost into WorkerCosts as many times as its count (the same record
// repeated; a count of 0 or less puts none) and every other cost once into ResourceCosts (what was paid at
// queuing, kept for a refund).
//
// The task manager moves entries from WorkerCosts to Workers as workers are found, so WorkerCosts().size() +
// Workers().size() is at every moment the number of workers the task needs.
class TaskInQueue {
public:
    // `task` may be null (then there are no costs).
    TaskInQueue(const Tessel::Task* task, LevelObject* initiator, LevelObject* target);

    [[nodiscard]] const Tessel::Task* Task() const { return _task.Get(); }
    [[nodiscard]] LevelObject* Initiator() const { return _initiator.Get(); }
    [[nodiscard]] LevelObject* Target() const { return _target.Get(); }

    // The worker components assigned so far, in assignment order.
    [[nodiscard]] std::vector<Engine::Ref<WorkerComponent>>& Workers() { return _workers; }
    [[nodiscard]] const std::vector<Engine::Ref<WorkerComponent>>& Workers() const { return _workers; }
    // One entry per worker still to be found.
    [[nodiscard]] std::vector<TaskCost>& WorkerCosts() { return _workerCosts; }
    [[nodiscard]] const std::vector<TaskCost>& WorkerCosts() const { return _workerCosts; }
    // The resource costs paid at queuing.
    [[nodiscard]] const std::vector<TaskCost>& ResourceCosts() const { return _resourceCosts; }

private:
    Engine::Ref<const Tessel::Task> _task;
    Engine::Ref<LevelObject> _initiator;
    Engine::Ref<LevelObject> _target;
    std::vector<Engine::Ref<WorkerComponent>> _workers;
    std::vector<TaskCost> _workerCosts;
    std::vector<TaskCost> _resourceCosts;
};

}  // namespace Tessel
