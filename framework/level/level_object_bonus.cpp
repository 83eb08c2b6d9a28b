// LevelObjectBonus and SpeedBonus: the abstract bases' destructors and the test over the affected entries.
#include "framework/level/level_object_bonus.h"

#include <algorithm>

#include "framework/level/speed_bonus.h"

namespace Tessel {

LevelObjectBonus::~LevelObjectBonus() = default;
SpeedBonus::~SpeedBonus() = default;

bool LevelObjectBonus::IsLevelObjectAffected(const LevelObject& levelObject) const {
    return std::any_of(
        _affectedLevelObjects.begin(), _affectedLevelObjects.end(),
        [&levelObject](const AffectedLevelObject& entry) { return entry.IsLevelObjectAffected(levelObject); });
}

}  // namespace Tessel
