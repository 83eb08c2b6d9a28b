// Registration of the resource kind asset.
#include "framework/economy/resource.h"

namespace Tessel {

VELORA_REGISTER_CLASS(Resource)

}  // namespace Tessel
