// LevelObjectBonus: the base of bonuses that act on some level objects only.
#pragma once

#include <utility>
#include <vector>

#include "framework/level/affected_level_object.h"
#include "framework/level/bonus.h"

namespace Tessel {

class LevelObject;

// Authored field after the bonus's own: `_affectedLevelObjects`.
class LevelObjectBonus : public Bonus {
    VELORA_CLASS(LevelObjectBonus, Bonus)

public:
    ~LevelObjectBonus() override = 0;

    static void DeclareFields(Engine::Fields<LevelObjectBonus>& f) {
        f.Add("_affectedLevelObjects", &LevelObjectBonus::_affectedLevelObjects);
    }

    [[nodiscard]] const std::vector<AffectedLevelObject>& AffectedLevelObjects() const { return _affectedLevelObjects; }
    void SetAffectedLevelObjects(std::vector<AffectedLevelObject> affected) {
        _affectedLevelObjects = std::move(affected);
    }

    // True when any entry affects the object.
    [[nodiscard]] bool IsLevelObjectAffected(const LevelObject& levelObject) const;

private:
    std::vector<AffectedLevelObject> _affectedLevelObjects;
};

}  // namespace Tessel
