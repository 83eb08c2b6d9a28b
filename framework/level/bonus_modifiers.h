// Bonus modifiers: how components combine the active bonuses of their kind into one factor.
#pragma once

#include <type_traits>

#include "framework/level/bonus.h"
#include "framework/level/level.h"
#include "framework/level/speed_bonus.h"
#include "framework/level/work_resources_bonus.h"

namespace Tessel {

class LevelObject;

// The product, starting from 1, of SpeedModifier() of the running level's active TSpeedBonus bonuses that
// affect `levelObject`; 1 without a level or without such a bonus.
template <class TSpeedBonus>
[[nodiscard]] float CombinedSpeedModifier(const LevelObject& levelObject) {
    static_assert(std::is_base_of_v<SpeedBonus, TSpeedBonus>, "TSpeedBonus is a speed bonus class");
    const Level* level = Level::Instance();
    if (level == nullptr) return 1.0f;
    float modifier = 1.0f;
    for (const TSpeedBonus* bonus : level->GetBonuses<TSpeedBonus>()) {
        if (bonus->IsLevelObjectAffected(levelObject)) modifier *= bonus->SpeedModifier();
    }
    return modifier;
}

// The same for the active WorkResourcesBonus bonuses and their ResourceCountModifier().
[[nodiscard]] float CombinedWorkResourcesModifier(const LevelObject& levelObject);

// Whether `bonus` acts on `levelObject`: a level-object bonus with an entry affecting it (bonuses of other
// kinds act on no particular object). For filtering BonusEvent notices.
[[nodiscard]] bool IsBonusAffecting(const Bonus& bonus, const LevelObject& levelObject);

}  // namespace Tessel
