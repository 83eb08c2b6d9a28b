// VeloraLevelConfig: registration and the views of its goal lists.
#include "game/level/velora_level_config.h"

namespace Velora {

VELORA_REGISTER_CLASS(VeloraLevelConfig)

std::vector<Tessel::LevelCondition*> VeloraLevelConfig::View(
    const std::vector<std::unique_ptr<Tessel::LevelGoal>>& goals) {
    std::vector<Tessel::LevelCondition*> view;
    view.reserve(goals.size());
    for (const auto& goal : goals) {
        if (goal) view.push_back(goal.get());
    }
    return view;
}

void VeloraLevelConfig::SetStarTimes(float developerTime, float threeStarsTime, float twoStarsTime, float oneStarTime) {
    _developerTime = developerTime;
    _threeStarsTime = threeStarsTime;
    _twoStarsTime = twoStarsTime;
    _oneStarTime = oneStarTime;
}

}  // namespace Velora
