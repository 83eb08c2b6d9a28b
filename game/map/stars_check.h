// StarsCheck: the gate that enables a map button once the player holds enough stars in all.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace Velora {

class LevelUnlockEvent;

// On the object of a button (the bonus drawer's). Authored: `_starsToActivate`. On every enable and every
// LevelUnlockEvent the button on the same object is enabled exactly when the active profile's TotalStarsCount is
// at least `_starsToActivate` (without a game profile the count is 0).
//
// Put no LevelCheck on the same button: both would write its enabled state and the later one would win.
class StarsCheck : public Engine::Behaviour {
    VELORA_CLASS(StarsCheck, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<StarsCheck>& f) {
        f.Add("_starsToActivate", &StarsCheck::_starsToActivate);
    }

    [[nodiscard]] std::int32_t StarsToActivate() const { return _starsToActivate; }
    void SetStarsToActivate(std::int32_t stars) { _starsToActivate = stars; }

    // The button's enabled state; without a button "Button is null" goes to the error log and it is false.
    [[nodiscard]] bool IsActive() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelUnlock(const LevelUnlockEvent& unlockEvent);
    void Refresh();

    std::int32_t _starsToActivate = 0;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Velora
