// Sprite registration.
#include "engine/render/sprite.h"

VELORA_REGISTER_CLASS(Engine::Sprite)
