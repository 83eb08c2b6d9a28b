// Registration of the DruidTrigger asset.
#include "game/mechanics/druid_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(DruidTrigger)

}  // namespace Velora
