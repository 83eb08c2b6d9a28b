// Task: registration of the task asset.
#include "framework/economy/task.h"

VELORA_REGISTER_CLASS(Tessel::Task)
