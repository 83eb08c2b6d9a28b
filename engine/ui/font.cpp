// Font: registration of the font asset class.
#include "engine/ui/font.h"

VELORA_REGISTER_CLASS(Engine::Font)
