// Task: an orderable job on a level object, an authored asset offered by the object's states.
#pragma once

#include "engine/asset/asset.h"

namespace Tessel {

// Only the identity of a task is used so far (a state's task list, the tasks a trigger watches); costs,
// workers, times and rewards join this asset with the task manager.
class Task : public Engine::Asset {
    VELORA_CLASS(Task, Engine::Asset)
};

}  // namespace Tessel
