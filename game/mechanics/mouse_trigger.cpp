// Registration of the MouseTrigger asset.
#include "game/mechanics/mouse_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(MouseTrigger)

}  // namespace Velora
