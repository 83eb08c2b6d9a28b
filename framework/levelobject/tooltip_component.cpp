// TooltipComponent: registration.
#include "framework/levelobject/tooltip_component.h"

// Registers the class from outside its namespace, hence the qualified name.
VELORA_REGISTER_CLASS(Tessel::TooltipComponent)
