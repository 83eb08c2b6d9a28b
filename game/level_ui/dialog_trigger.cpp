// Registration of the DialogTrigger asset.
#include "game/level_ui/dialog_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(DialogTrigger)

}  // namespace Velora
