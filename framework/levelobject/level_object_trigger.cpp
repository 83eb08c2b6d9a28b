// LevelObjectTrigger: registration.
#include "framework/levelobject/level_object_trigger.h"

// Registers the class once here, so including the header repeats nothing.
VELORA_REGISTER_CLASS(Tessel::LevelObjectTrigger)
