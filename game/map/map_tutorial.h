// MapTutorial: the one-time hint window of the campaign map.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Velora {

class LevelUnlockEvent;

// Authored: `_tutorialWindow`. Created: makes sure a profile is active (VeloraPlayerProfile::Initialize). On every
// enable and LevelUnlockEvent: when the active profile's result for kTriggerLevel is complete and its store value
// kShownKey is not above 0, the value becomes 1 and the window is shown (a Window on it is shown as windows are,
// else the object is activated) — so the hint appears once per profile. Close hides it.
class MapTutorial : public Engine::Behaviour {
    VELORA_CLASS(MapTutorial, Engine::Behaviour)

public:
    static constexpr const char* kTriggerLevel = "level_45";
    static constexpr const char* kShownKey = "map_tutorial_shown";

    static void DeclareFields(Engine::Fields<MapTutorial>& f) {
        f.Add("_tutorialWindow", &MapTutorial::_tutorialWindow);
    }
    static void DeclareMethods(Engine::Methods<MapTutorial>& m) { m.Add("Close", &MapTutorial::Close); }

    void SetTutorialWindow(Engine::GameObject* window) { _tutorialWindow = window; }

    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelUnlock(const LevelUnlockEvent& unlockEvent);
    void Check();

    Engine::Ref<Engine::GameObject> _tutorialWindow;
};

}  // namespace Velora
