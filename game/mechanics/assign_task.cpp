// AssignTask: the order through the task manager.
#include "game/mechanics/assign_task.h"

#include "engine/log/log.h"
#include "framework/economy/task_manager.h"

namespace Velora {

VELORA_REGISTER_CLASS(AssignTask)

void AssignTask::TriggeredEvent(const Tessel::LevelObjectEvent& /*levelObjectEvent*/) {
    Tessel::LevelObject* own = GetLevelObject();
    if (own == nullptr || own->CurrentStateName() != targetState) return;
    if (!task) {
        Engine::Log::Error("AssignTask without a task on " + own->GetGameObject().Name(), this);
        return;
    }
    // Never set: the own object. Set but gone: nothing to order the task on.
    Tessel::LevelObject* initiator = taskInitiator.Key() == nullptr ? own : taskInitiator.Get();
    if (initiator == nullptr) return;
    if (Tessel::TaskManager* manager = Tessel::TaskManager::Instance()) manager->AddTask(initiator, task.Get());
}

}  // namespace Velora
