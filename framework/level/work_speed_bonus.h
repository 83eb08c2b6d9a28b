// WorkSpeedBonus: a speed bonus — work speed of the affected objects' work components.
#pragma once

#include "framework/level/speed_bonus.h"

namespace Tessel {

class WorkSpeedBonus : public SpeedBonus {
    VELORA_CLASS(WorkSpeedBonus, SpeedBonus)
};

}  // namespace Tessel
