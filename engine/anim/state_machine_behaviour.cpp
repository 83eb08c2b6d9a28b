// Registration of the state behaviour base class.
#include "engine/anim/state_machine_behaviour.h"

namespace Engine {

VELORA_REGISTER_CLASS(StateMachineBehaviour)

}  // namespace Engine
