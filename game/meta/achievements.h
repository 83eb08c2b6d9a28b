// Achievements: the achievements a player can earn; stored in the profile by member name.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Velora {

// Values are part of the data contract (authored assets refer to them); the member name is stored in the
// profile and is also the localization key of the achievement's title.
enum class Achievements : std::int32_t {
    LEVEL_2_SECOND_ENDING = 1,
    LEVEL_7_SECOND_ENDING = 2,
    LEVEL_18_SECOND_ENDING = 3,
    CHARM_LEVEL_5 = 4,
    LEVEL_13_FIRST_TRY = 5,
    HIDDEN_OBJECTS_10 = 6,
    BRIDGES_10 = 7,
    ACHIEVEMENTS_5 = 8,
    USE_BONUS_10 = 9,
    DEVELOPER_RECORD_5 = 10,
    THREE_STARS_LEVEL_COMPLETE_1_HARD = 11,
    THREE_STARS_LEVEL_COMPLETE_20_HARD = 12,
    THREE_STARS_LEVEL_COMPLETE_15 = 13,
    THREE_STARS_LEVEL_COMPLETE_30 = 14,
    THREE_STARS_LEVEL_COMPLETE_35 = 15,
    LEVEL_10_FIRST_TRY = 16,
    LEVEL_15_THREE_STARS_HARD = 17,
    LEVEL_50_THREE_STARS_HARD = 18,
    LEVEL_20_THREE_STARS = 19,
    LEVEL_40_CATCH_TARVEK = 20,
};
VELORA_ENUM_MEMBERS(Achievements, LEVEL_2_SECOND_ENDING, LEVEL_7_SECOND_ENDING, LEVEL_18_SECOND_ENDING, CHARM_LEVEL_5,
                    LEVEL_13_FIRST_TRY, HIDDEN_OBJECTS_10, BRIDGES_10, ACHIEVEMENTS_5, USE_BONUS_10, DEVELOPER_RECORD_5,
                    THREE_STARS_LEVEL_COMPLETE_1_HARD, THREE_STARS_LEVEL_COMPLETE_20_HARD,
                    THREE_STARS_LEVEL_COMPLETE_15, THREE_STARS_LEVEL_COMPLETE_30, THREE_STARS_LEVEL_COMPLETE_35,
                    LEVEL_10_FIRST_TRY, LEVEL_15_THREE_STARS_HARD, LEVEL_50_THREE_STARS_HARD, LEVEL_20_THREE_STARS,
                    LEVEL_40_CATCH_TARVEK)

}  // namespace Velora
