// TaskInQueue: the split of a task's current costs into worker and resource costs.
#include "framework/economy/task_in_queue.h"

#include "framework/economy/worker_resource.h"
#include "framework/levelobject/level_object.h"

namespace Tessel {

TaskInQueue::TaskInQueue(const Tessel::Task* task, LevelObject* initiator, LevelObject* target)
    : _task(task), _initiator(initiator), _target(target) {
    if (task == nullptr) return;
    for (const TaskCost& cost : task->GetCurrentCosts(initiator)) {
        if (dynamic_cast<const WorkerResource*>(cost.Resource()) != nullptr) {
            for (std::int32_t i = 0; i < cost.ResourceCount(); ++i) _workerCosts.push_back(cost);
        } else {
            _resourceCosts.push_back(cost);
        }
    }
}

}  // namespace Tessel
