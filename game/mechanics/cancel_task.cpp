// CancelTask: the zone's entry test and the cancelling of the worker's tasks.
#include "game/mechanics/cancel_task.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/worker_component.h"
#include "framework/levelobject/level_object.h"

namespace Velora {

// Handles a collider entering the zone in three steps: check the zone, resolve the collider to a
// worker, then cancel that worker's tasks and set its state. Every failed check returns before any
// task is touched.
VELORA_REGISTER_CLASS(CancelTask)

void CancelTask::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!isActive) return;
    const Tessel::LevelObject* zone = GetGameObject().GetComponentInParent<Tessel::LevelObject>();
    if (zone != nullptr && (zone->CurrentStateName() == disabledState || zone->CurrentStateName() == finalState)) {
        // Nothing here sets the flag back, so later entries stop at the first check even if the
        // zone leaves that state.
        isActive = false;
        return;
    }
    Engine::GameObject& unitObject = other.GetGameObject();
    Tessel::LevelObject* unit = unitObject.GetComponentInParent<Tessel::LevelObject>();
    if (unit == nullptr) return;
    Tessel::WorkerComponent* worker = unit->GetGameObject().GetComponent<Tessel::WorkerComponent>();
    if (worker == nullptr || unit->CurrentStateName() == kRunToBaseState) return;

    if (Tessel::TaskManager* manager = Tessel::TaskManager::InstalledInstance()) {
        // A copy of the queue: each cancel takes a task out of it.
        const std::vector<std::shared_ptr<Tessel::TaskInQueue>> queue = manager->TasksQueue();
        for (const std::shared_ptr<Tessel::TaskInQueue>& task : queue) {
            const auto& workers = task->Workers();
            const bool listsWorker = std::any_of(workers.begin(), workers.end(),
                                                 [worker](const auto& entry) { return entry.Get() == worker; });
            // With A as the current task, B listing the worker and C doing neither, A and B are
            // cancelled and C stays queued.
            if (task.get() == worker->CurrentTask() || listsWorker) manager->CancelTask(task.get());
        }
    }
    // Runs even when no task matched or no manager exists.
    unit->SetState(kCanceledState);
}

}  // namespace Velora
