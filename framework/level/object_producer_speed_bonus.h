// ObjectProducerSpeedBonus: a speed bonus — production speed of the affected object producers.
#pragma once

#include "framework/level/speed_bonus.h"

namespace Tessel {

class ObjectProducerSpeedBonus : public SpeedBonus {
    VELORA_CLASS(ObjectProducerSpeedBonus, SpeedBonus)
};

}  // namespace Tessel
