// Registration of the StartGameButtonTrigger asset.
#include "game/level_ui/start_game_button_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(StartGameButtonTrigger)

}  // namespace Velora
