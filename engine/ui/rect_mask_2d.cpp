// RectMask2D: registration of the mask class (the clipping itself happens where the draw list is built).
#include "engine/ui/rect_mask_2d.h"

VELORA_REGISTER_CLASS(Engine::RectMask2D)
