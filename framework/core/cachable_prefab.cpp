// CachablePrefab: class registration.
#include "framework/core/cachable_prefab.h"

VELORA_REGISTER_CLASS(Tessel::CachablePrefab)
