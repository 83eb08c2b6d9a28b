// LevelTimeSpeedBonus: makes the level clock advance at another rate while active.
#pragma once

#include "framework/level/bonus.h"

namespace Tessel {

// The level clock advances at scaled time × the product of the modifiers of every active bonus of this class.
class LevelTimeSpeedBonus : public Bonus {
    VELORA_CLASS(LevelTimeSpeedBonus, Bonus)

public:
    static void DeclareFields(Engine::Fields<LevelTimeSpeedBonus>& f) {
        f.Add("_speedModifier", &LevelTimeSpeedBonus::_speedModifier);
    }

    [[nodiscard]] float SpeedModifier() const { return _speedModifier; }
    void SetSpeedModifier(float modifier) { _speedModifier = modifier; }

private:
    float _speedModifier = 1.0f;
};

}  // namespace Tessel
