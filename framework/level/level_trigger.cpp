// Registration of the level trigger asset.
#include "framework/level/level_trigger.h"

namespace Tessel {

VELORA_REGISTER_CLASS(LevelTrigger)

}  // namespace Tessel
