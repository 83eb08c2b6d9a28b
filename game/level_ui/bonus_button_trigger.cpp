// Registration of the BonusButtonTrigger asset.
#include "game/level_ui/bonus_button_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(BonusButtonTrigger)

}  // namespace Velora
