// SceneSwitcher: background scene loads with held activation, their events and the previous scene.
#include "framework/core/scene_switcher.h"

#include <cstdint>
#include <utility>

#include "engine/log/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"

namespace Tessel {

// Runs one scene change at a time. SwitchScene picks the target and turns away overlapping
// requests, BeginSwitch records the previous scene and starts the load, and LoadRoutine polls it
// until activation may go ahead. A successful change is finished by OnActiveSceneChanged, reached
// through the subscription made in Init, while a failed one is finished at the end of LoadRoutine.
// The state sits in Switcher() rather than in the object, so the static queries need no instance.
VELORA_REGISTER_CLASS(SceneSwitcher)

namespace {

// The class-wide state of one run.
struct SwitcherState {
    std::uint64_t runtimeId = 0;
    bool isSwitching = false;
    std::string lastSceneName;
    // The previous scene as it was before the change under way (restored when the load fails).
    std::string lastSceneBefore;
};

SwitcherState& Switcher() {
    static SwitcherState state;
    const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    if (state.runtimeId != id) state = SwitcherState{id, false, {}, {}};
    return state;
}

void Dispatch(SceneSwitcherEventType type, float progress) {
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(SceneSwitcherEvent(type, progress));
}

}  // namespace

void SceneSwitcher::SwitchScene(const std::string& sceneName) {
    SwitcherState& state = Switcher();
    // Must be a copy, because BeginSwitch overwrites lastSceneName while still using the target.
    // With "Map" active and "Level" previous, an empty name gives "Level", and lastSceneName then
    // becomes "Map".
    const std::string target = sceneName.empty() ? state.lastSceneName : sceneName;
    if (target.empty()) return;
    if (state.isSwitching) {
        Engine::Log::Warning("SwitchScene(\"" + target + "\") ignored: a scene change is under way");
        return;
    }
    SceneSwitcher* switcher = Instance();
    if (switcher == nullptr) {
        Engine::Log::Error("SwitchScene(\"" + target + "\"): the scene switcher is gone while the run ends");
        return;
    }
    switcher->BeginSwitch(target);
}

bool SceneSwitcher::IsSwitching() { return Switcher().isSwitching; }

// The reference points into the shared state, so its text changes with later switches; copy it to
// keep a name.
const std::string& SceneSwitcher::LastSceneName() { return Switcher().lastSceneName; }

void SceneSwitcher::Init() {
    // The callback holds a Ref instead of a bare this, so a notice that arrives after the switcher
    // is gone does nothing.
    _subscription = Engine::SceneManager::SubscribeActiveSceneChanged(
        [self = Engine::Ref<SceneSwitcher>(this)](const std::string& previous, Engine::Scene& active) {
            if (self) self->OnActiveSceneChanged(previous, active);
        });
}

void SceneSwitcher::OnDestroy() {
    ApplicationSingleton::OnDestroy();
    // Zero stands for no subscription, and without a current runtime the unsubscribe call is
    // skipped.
    if (_subscription != 0 && Engine::Runtime::TryCurrent() != nullptr) {
        Engine::SceneManager::UnsubscribeActiveSceneChanged(_subscription);
    }
    _subscription = 0;
}

void SceneSwitcher::BeginSwitch(const std::string& target) {
    SwitcherState& state = Switcher();
    // Set before the start event goes out, so a listener that calls SwitchScene from it is turned
    // away.
    state.isSwitching = true;
    Dispatch(SceneSwitcherEventType::SceneSwitchingStarted, 0.0f);
    // Saved before the next step may overwrite it. Going from "Map" to "Level" with "Menu"
    // previous keeps "Menu" here and makes "Map" the previous scene; a failed load puts "Menu"
    // back.
    state.lastSceneBefore = state.lastSceneName;
    const std::string active = Engine::SceneManager::ActiveSceneName();
    if (target != active) state.lastSceneName = active;
    Engine::Time::SetTimeScale(1.0f);
    std::shared_ptr<Engine::AsyncOperation> operation = Engine::SceneManager::LoadSceneAsync(target);
    // Held back before the routine starts, so the scene cannot be replaced until LoadRoutine
    // allows it.
    operation->SetAllowSceneActivation(false);
    _loading = StartRoutine(LoadRoutine(std::move(operation)));
}

Engine::Routine SceneSwitcher::LoadRoutine(std::shared_ptr<Engine::AsyncOperation> operation) {
    while (!operation->IsDone()) {
        if (operation->Progress() < kActivationProgress) {
            // The offset lets the reported value approach 1 as the load nears the 0.9 threshold: a
            // load at 0.45 is reported as 0.55.
            Dispatch(SceneSwitcherEventType::SceneSwitchingProgress, operation->Progress() + 0.1f);
            co_await Engine::WaitForSeconds(kProgressIntervalSeconds);
        } else {
            operation->SetAllowSceneActivation(true);
            co_await operation->Wait();
        }
    }
    // On success the flag and the completion event are left to OnActiveSceneChanged; doing them
    // here too would announce completion twice.
    if (!operation->Failed()) co_return;
    SwitcherState& state = Switcher();
    Engine::Log::Error("The scene \"" + operation->SceneName() + "\" could not be loaded; staying in \"" +
                       Engine::SceneManager::ActiveSceneName() + "\"");
    state.lastSceneName = state.lastSceneBefore;
    state.isSwitching = false;
    Dispatch(SceneSwitcherEventType::SceneSwitchingComplete, 1.0f);
}

void SceneSwitcher::OnActiveSceneChanged(const std::string& /*previous*/, Engine::Scene& /*active*/) {
    Switcher().isSwitching = false;
    Dispatch(SceneSwitcherEventType::SceneSwitchingComplete, 1.0f);
}

}  // namespace Tessel
