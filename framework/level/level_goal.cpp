// Registration of the level goal record.
#include "framework/level/level_goal.h"

namespace Tessel {

VELORA_REGISTER_CLASS(LevelGoal)

}  // namespace Tessel
