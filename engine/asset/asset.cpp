// Asset registration.
#include "engine/asset/asset.h"

namespace Engine {
VELORA_REGISTER_CLASS(Asset)
}  // namespace Engine
