// VeloraLevelConfig: registration and the star times of configurations made in code.
#include "game/level/velora_level_config.h"

namespace Velora {

VELORA_REGISTER_CLASS(VeloraLevelConfig)

void VeloraLevelConfig::SetStarTimes(float developerTime, float threeStarsTime, float twoStarsTime, float oneStarTime) {
    _developerTime = developerTime;
    _threeStarsTime = threeStarsTime;
    _twoStarsTime = twoStarsTime;
    _oneStarTime = oneStarTime;
}

}  // namespace Velora
