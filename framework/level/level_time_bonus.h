// LevelTimeBonus: turns the level clock back once, at activation.
#pragma once

#include "framework/level/bonus.h"

namespace Tessel {

// Level::AddBonus takes `_bonusTime` seconds off the level clock (not below 0) and does not keep the bonus
// among the active ones; the bonus is still announced (and, if continuous, deactivated after its duration).
class LevelTimeBonus : public Bonus {
    VELORA_CLASS(LevelTimeBonus, Bonus)

public:
    static void DeclareFields(Engine::Fields<LevelTimeBonus>& f) { f.Add("_bonusTime", &LevelTimeBonus::_bonusTime); }

    [[nodiscard]] float BonusTime() const { return _bonusTime; }
    void SetBonusTime(float seconds) { _bonusTime = seconds; }

private:
    float _bonusTime = 0.0f;
};

}  // namespace Tessel
