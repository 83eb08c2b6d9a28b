// WorkerSpeedBonus: a speed bonus — speed of the affected workers.
#pragma once

#include "framework/level/speed_bonus.h"

namespace Tessel {

class WorkerSpeedBonus : public SpeedBonus {
    VELORA_CLASS(WorkerSpeedBonus, SpeedBonus)
};

}  // namespace Tessel
