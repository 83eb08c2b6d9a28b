// SpeedBonus: the base of the bonuses that make some level objects work, walk or produce faster.
#pragma once

#include "framework/level/level_object_bonus.h"

namespace Tessel {

// Authored field after the level-object bonus's: `_speedModifier`. Each component kind multiplies the
// modifiers of the active bonuses of its own subclass that affect its level object.
class SpeedBonus : public LevelObjectBonus {
    VELORA_CLASS(SpeedBonus, LevelObjectBonus)

public:
    ~SpeedBonus() override = 0;

    static void DeclareFields(Engine::Fields<SpeedBonus>& f) { f.Add("_speedModifier", &SpeedBonus::_speedModifier); }

    [[nodiscard]] float SpeedModifier() const { return _speedModifier; }
    void SetSpeedModifier(float modifier) { _speedModifier = modifier; }

private:
    float _speedModifier = 1.0f;
};

}  // namespace Tessel
