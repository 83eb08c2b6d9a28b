// BaseTrigger: registration of the root of the trigger assets.
#include "framework/core/base_trigger.h"

VELORA_REGISTER_CLASS(Tessel::BaseTrigger)
