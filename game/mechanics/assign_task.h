// AssignTask: orders a task when its own level object enters a given state.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "framework/economy/task.h"
#include "game/mechanics/triggered_level_object.h"

namespace Velora {

// Authored: `targetState`, `task` and `taskInitiator` (the level object the task is ordered on; its own level
// object when not set; nothing is ordered once a set initiator is gone). Entering `targetState` orders `task` on the
// initiator through the task manager, at once and without workers: the manager's usual rules apply (availability,
// payment, one queued copy per initiator) and its assignment pass finds the workers at the end of the frame.
class AssignTask : public TriggeredLevelObject {
    VELORA_CLASS(AssignTask, TriggeredLevelObject)

public:
    static void DeclareFields(Engine::Fields<AssignTask>& f) {
        f.Add("targetState", &AssignTask::targetState)
            .Add("task", &AssignTask::task)
            .Add("taskInitiator", &AssignTask::taskInitiator);
    }

    void SetTargetState(std::string state) { targetState = std::move(state); }
    void SetTask(Tessel::Task* ordered) { task = ordered; }
    void SetTaskInitiator(Tessel::LevelObject* initiator) { taskInitiator = initiator; }

protected:
    void TriggeredEvent(const Tessel::LevelObjectEvent& levelObjectEvent) override;

private:
    std::string targetState;
    Engine::Ref<Tessel::Task> task;
    Engine::Ref<Tessel::LevelObject> taskInitiator;
};

}  // namespace Velora
