// LevelCheck: the gate that enables a map button once the level it depends on is complete.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace Velora {

class LevelUnlockEvent;
class VeloraPlayerProfile;

// On the object of a map button. Authored: `_activeAfterLevel` (the scene name of the level whose result must be
// complete), `_hide` (the button's object is shown exactly while the button is enabled) and `_invert` (enabled
// while that level is not complete). The button on the same object is fetched on every enable.
//
// The gate is evaluated on every enable and on every LevelUnlockEvent: enabled = the active profile's result for
// `_activeAfterLevel` is complete (the lookup creates the result when it is missing; without a game profile no
// level is complete), negated with `_invert`; with `_hide` the button's object is then activated or deactivated.
// A hidden button's gate stops listening with its object, so only loading the map again shows it again.
class LevelCheck : public Engine::Behaviour {
    VELORA_CLASS(LevelCheck, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<LevelCheck>& f) {
        f.Add("_activeAfterLevel", &LevelCheck::_activeAfterLevel)
            .Add("_hide", &LevelCheck::_hide)
            .Add("_invert", &LevelCheck::_invert);
    }

    [[nodiscard]] const std::string& ActiveAfterLevel() const { return _activeAfterLevel; }
    void SetActiveAfterLevel(std::string levelScene) { _activeAfterLevel = std::move(levelScene); }
    void SetHide(bool hide) { _hide = hide; }
    void SetInvert(bool invert) { _invert = invert; }

    // The button on the same object (null before the first enable or without one).
    [[nodiscard]] Engine::Button* Button() const { return _button.Get(); }
    // The button's enabled state (false without a button).
    [[nodiscard]] bool Active() const;
    // The same, but a missing button writes "Button is null" to the error log.
    [[nodiscard]] bool IsActive() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What a LevelUnlockEvent and every enable run: the gate.
    virtual void Refresh();
    // The gate's answer: the level is complete (negated with `_invert`).
    [[nodiscard]] bool GateOpen() const;
    // The active game profile, fetched on every call; null without one.
    [[nodiscard]] static VeloraPlayerProfile* ActiveProfile();
    // Enables or disables the button; with `_hide` also shows or hides its object.
    void ApplyEnabled(bool enabled);

private:
    void OnLevelUnlock(const LevelUnlockEvent& unlockEvent);

    std::string _activeAfterLevel;
    bool _hide = false;
    bool _invert = false;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Velora
