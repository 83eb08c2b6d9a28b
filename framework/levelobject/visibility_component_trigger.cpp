// VisibilityComponentTrigger: registration.
#include "framework/levelobject/visibility_component_trigger.h"

// Registers the trigger class; its behaviour is in the header.
VELORA_REGISTER_CLASS(Tessel::VisibilityComponentTrigger)
