// SceneSwitcher: the one way the game changes scenes, announcing start, loading progress and completion.
#pragma once

#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "framework/core/application_singleton.h"

namespace Engine {
class AsyncOperation;
class Scene;
}  // namespace Engine

namespace Tessel {

// Application singleton; the first SwitchScene makes it. Its class-wide state (IsSwitching, LastSceneName)
// belongs to the runtime it was made in, so every run starts with no previous scene.
//
// SwitchScene(name):
//   1. An empty name means the previous scene (LastSceneName); with none, nothing happens.
//   2. IsSwitching is set and SceneSwitcherEvent SceneSwitchingStarted (progress 0) is dispatched.
//   3. When the target is not the active scene, the active scene becomes the previous one; reloading the
//      active scene keeps the previous scene as it was (a restarted level still returns to the map).
//   4. The time scale goes back to 1 (a paused level must not hold the change).
//   5. The target loads in the background with its activation held back; every 0.1 s of game time while the
//      load is below 0.9 a SceneSwitchingProgress with the load's progress + 0.1 is dispatched; at 0.9 the
//      activation is allowed and the engine replaces the scene at the start of the next frame.
// On every active-scene notice of the engine (also a scene loaded directly, such as the language switch's
// reload): IsSwitching is cleared, then SceneSwitchingComplete (progress 1) is dispatched, so a listener of
// the completion may switch again at once.
//
// A SwitchScene while a change is under way is ignored with a log line: the first change wins, and a double
// click on a button cannot queue two loads. A target that cannot be loaded (no such scene, a broken scene
// file) is logged by the engine; the switcher then restores the previous scene, clears IsSwitching and
// dispatches SceneSwitchingComplete, so the overlay that showed the change closes and the game goes on in the
// scene it was in. Sounds are not the switcher's business: the audio manager listens for the events.
class SceneSwitcher final : public ApplicationSingleton<SceneSwitcher> {
    VELORA_CLASS(SceneSwitcher, ApplicationSingleton<SceneSwitcher>)

public:
    static constexpr float kProgressIntervalSeconds = 0.1f;
    static constexpr float kActivationProgress = 0.9f;

    static void SwitchScene(const std::string& sceneName);
    [[nodiscard]] static bool IsSwitching();
    // The scene that was active before the last change to a different scene; empty before the first.
    [[nodiscard]] static const std::string& LastSceneName();

    void Init() override;
    void OnDestroy() override;

private:
    void BeginSwitch(const std::string& target);
    Engine::Routine LoadRoutine(std::shared_ptr<Engine::AsyncOperation> operation);
    void OnActiveSceneChanged(const std::string& previous, Engine::Scene& active);

    int _subscription = 0;
    Engine::RoutineHandle _loading;
};

}  // namespace Tessel
