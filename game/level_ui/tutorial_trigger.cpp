// Registration of the TutorialTrigger asset.
#include "game/level_ui/tutorial_trigger.h"

namespace Velora {

VELORA_REGISTER_CLASS(TutorialTrigger)

}  // namespace Velora
