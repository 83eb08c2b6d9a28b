// TweenComponentTrigger: registration.
#include "framework/levelobject/tween_component_trigger.h"

// Registers the trigger class, using its qualified name outside the namespace.
VELORA_REGISTER_CLASS(Tessel::TweenComponentTrigger)
