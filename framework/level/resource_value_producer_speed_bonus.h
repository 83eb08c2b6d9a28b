// ResourceValueProducerSpeedBonus: a speed bonus — production speed of the affected resource producers.
#pragma once

#include "framework/level/speed_bonus.h"

namespace Tessel {

class ResourceValueProducerSpeedBonus : public SpeedBonus {
    VELORA_CLASS(ResourceValueProducerSpeedBonus, SpeedBonus)
};

}  // namespace Tessel
