// Registration of the ContextMenuTrigger asset.
#include "game/level_ui/context_menu_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(ContextMenuTrigger)

}  // namespace Velora
