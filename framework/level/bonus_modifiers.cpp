// Bonus modifiers: the work-resources factor and the affection test for bonus notices.
#include "framework/level/bonus_modifiers.h"

#include "framework/level/level_object_bonus.h"

namespace Tessel {

// Answers how the active bonuses bear on one level object. The work-resources factor is a product,
// so two affecting bonuses of 2 and 1.5 give 3, and without a level or a match it stays at the
// neutral 1.
float CombinedWorkResourcesModifier(const LevelObject& levelObject) {
    const Level* level = Level::Instance();
    if (level == nullptr) return 1.0f;
    float modifier = 1.0f;
    for (const WorkResourcesBonus* bonus : level->GetBonuses<WorkResourcesBonus>()) {
        if (bonus->IsLevelObjectAffected(levelObject)) modifier *= bonus->ResourceCountModifier();
    }
    return modifier;
}

bool IsBonusAffecting(const Bonus& bonus, const LevelObject& levelObject) {
    // The cast yields null for bonuses of other classes, which therefore affect no object.
    const auto* levelObjectBonus = dynamic_cast<const LevelObjectBonus*>(&bonus);
    return levelObjectBonus != nullptr && levelObjectBonus->IsLevelObjectAffected(levelObject);
}

}  // namespace Tessel
