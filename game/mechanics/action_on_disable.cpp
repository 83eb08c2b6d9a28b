// ActionOnDisable: the action list at every disable.
#include "game/mechanics/action_on_disable.h"

namespace Velora {

VELORA_REGISTER_CLASS(ActionOnDisable)

void ActionOnDisable::OnDisable() { _event.Invoke(this); }

}  // namespace Velora
