// BonusTrigger: registration.
#include "framework/level/bonus_trigger.h"

// Registers BonusTrigger with the engine; its logic is inline in the header.
VELORA_REGISTER_CLASS(Tessel::BonusTrigger)
