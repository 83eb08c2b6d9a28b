// RunnerSpeedBonus: a speed bonus — walking speed of the affected runners.
#pragma once

#include "framework/level/speed_bonus.h"

namespace Tessel {

class RunnerSpeedBonus : public SpeedBonus {
    VELORA_CLASS(RunnerSpeedBonus, SpeedBonus)
};

}  // namespace Tessel
