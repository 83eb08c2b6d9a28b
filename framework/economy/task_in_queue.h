// TaskInQueue: a task ordered on a level object, from its queuing until it completes or is cancelled.
#pragma once

#include "engine/object/ref.h"
#include "framework/economy/task.h"

namespace Tessel {

class LevelObject;

// Made by the task manager. So far it carries what triggers read: the task, the object on which it was
// ordered and the object where the work is done (held weakly: either may go while the task is queued).
class TaskInQueue {
public:
    TaskInQueue(const Tessel::Task* task, LevelObject* initiator, LevelObject* target)
        : _task(task), _initiator(initiator), _target(target) {}

    [[nodiscard]] const Tessel::Task* Task() const { return _task.Get(); }
    [[nodiscard]] LevelObject* Initiator() const { return _initiator.Get(); }
    [[nodiscard]] LevelObject* Target() const { return _target.Get(); }

private:
    Engine::Ref<const Tessel::Task> _task;
    Engine::Ref<LevelObject> _initiator;
    Engine::Ref<LevelObject> _target;
};

}  // namespace Tessel
