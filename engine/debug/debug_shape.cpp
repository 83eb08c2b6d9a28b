// DebugShape registration.
#include "engine/debug/debug_shape.h"

VELORA_REGISTER_CLASS(Engine::DebugShape)
