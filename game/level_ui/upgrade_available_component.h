// UpgradeAvailableComponent: the arrow and ring on an upgradable object that tell whether its upgrade can be ordered.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "game/level_ui/level_start_wait.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Tessel {
class LevelObject;
class LevelObjectEvent;
class ResourceValueEvent;
class Task;
}  // namespace Tessel

namespace Velora {

// On an upgradable level object. Authored fields: `circleSpriteRenderer` (the ring: the upgrade can be ordered
// now), `grayIcon` and `yellowIcon` (the arrow's two pictures), `arrowSpriteRenderer` (the arrow), `upgradeTask`.
//
// At Start ring and arrow are hidden; it initialises at once when the level has started, else at LevelStarted.
// In the hard game mode (2) nothing is registered, so nothing ever shows. When the level configuration
// restricts `upgradeTask` both stay hidden and the component disables itself for good. Otherwise it listens for
// stock changes and state changes of its owner and evaluates: with a current state offering tasks and a "Main
// Base" point on the level the arrow shows — yellow with the ring when a free workpoint can be reached from the
// base and the state's first task can be paid for, grey without the ring otherwise; without a state or tasks
// both are hidden; without a base point nothing changes. An owner without a work component is logged as
// "Error in CheckTaskAvailable <object name>" and the sign stays as it was.
class UpgradeAvailableComponent : public Engine::Behaviour {
    VELORA_CLASS(UpgradeAvailableComponent, Engine::Behaviour)

public:
    static constexpr std::int32_t kHardGameMode = 2;

    static void DeclareFields(Engine::Fields<UpgradeAvailableComponent>& f) {
        f.Add("circleSpriteRenderer", &UpgradeAvailableComponent::circleSpriteRenderer)
            .Add("grayIcon", &UpgradeAvailableComponent::grayIcon)
            .Add("yellowIcon", &UpgradeAvailableComponent::yellowIcon)
            .Add("arrowSpriteRenderer", &UpgradeAvailableComponent::arrowSpriteRenderer)
            .Add("upgradeTask", &UpgradeAvailableComponent::upgradeTask);
    }

    [[nodiscard]] bool IsInited() const { return isInited; }
    [[nodiscard]] std::int32_t GameMode() const { return gameMode; }
    [[nodiscard]] Engine::SpriteRenderer* CircleSpriteRenderer() const { return circleSpriteRenderer.Get(); }
    [[nodiscard]] Engine::SpriteRenderer* ArrowSpriteRenderer() const { return arrowSpriteRenderer.Get(); }

    // Code-built signs (tests, tools): the authored values.
    void SetRenderers(Engine::SpriteRenderer* circle, Engine::SpriteRenderer* arrow);
    void SetIcons(Engine::Sprite* gray, Engine::Sprite* yellow);
    void SetUpgradeTask(Tessel::Task* upgrade);

    // Evaluates the sign now (see the class comment).
    void UpdateSign();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    void StartListening();
    void StopListening();
    void HideAll();
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);

    Engine::Ref<Engine::SpriteRenderer> circleSpriteRenderer;
    Engine::Ref<Engine::Sprite> grayIcon;
    Engine::Ref<Engine::Sprite> yellowIcon;
    Engine::Ref<Engine::SpriteRenderer> arrowSpriteRenderer;
    Engine::Ref<Tessel::Task> upgradeTask;

    Engine::Ref<Tessel::LevelObject> levelObject;
    Engine::Ref<Tessel::Task> task;
    std::int32_t gameMode = 0;
    bool isInited = false;
    bool _stopped = false;
    LevelStartWait _startWait;
    bool _listening = false;
};

}  // namespace Velora
