// CheckTaskAvailable: the sign on a level object that tells whether its task can be paid for now.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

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

// On a level object. Authored fields: `spriteAvailable`, `spriteNoResources` (the two pictures of the sign),
// `spriteRenderer` (the sign, a SpriteRenderer on the object or a child), `finalStateName` (entering it ends
// the sign for good), `isLighted` (default true; false for objects in a dark spot until the torch `torchID`
// burns), `torchID`.
//
// At Start the sign is hidden; it initialises at once when the level has started, else at LevelStarted. In the
// hard game mode (2) of the active profile it stays hidden and the component disables itself for good.
// Otherwise it listens for stock changes, state changes of its owner and torch reports, and evaluates:
// with a current state offering tasks and the object lit, and a "Main Base" point on the level, the sign is
// hidden when no free workpoint of the owner can be reached from the base without passing a blocker, else it
// shows `spriteAvailable` when the state's first task can be paid for and `spriteNoResources` when not;
// without a base point it stays as it is; in every other case it is hidden. An owner without a work component
// is an authoring error: "Error in CheckTaskAvailable <object name>" is logged and the sign stays as it was.
class CheckTaskAvailable : public Engine::Behaviour {
    VELORA_CLASS(CheckTaskAvailable, Engine::Behaviour)

public:
    static constexpr std::int32_t kHardGameMode = 2;
    // The start of the error line of a failed evaluation; the scene object's name follows.
    static constexpr const char* kErrorText = "Error in CheckTaskAvailable ";

    // The active profile's game mode (the profile's default, 1, without one).
    [[nodiscard]] static std::int32_t ActiveGameMode();

    static void DeclareFields(Engine::Fields<CheckTaskAvailable>& f) {
        f.Add("spriteAvailable", &CheckTaskAvailable::spriteAvailable)
            .Add("spriteNoResources", &CheckTaskAvailable::spriteNoResources)
            .Add("spriteRenderer", &CheckTaskAvailable::spriteRenderer)
            .Add("finalStateName", &CheckTaskAvailable::finalStateName)
            .Add("isLighted", &CheckTaskAvailable::isLighted)
            .Add("torchID", &CheckTaskAvailable::torchID);
    }

    [[nodiscard]] bool IsInited() const { return isInited; }
    [[nodiscard]] bool IsLighted() const { return isLighted; }
    [[nodiscard]] std::int32_t GameMode() const { return gameMode; }
    [[nodiscard]] Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }
    // The first task of the owner's current state at the last evaluation, or null.
    [[nodiscard]] Tessel::Task* CurrentTask() const { return task.Get(); }

    // Code-built signs (tests, tools): the authored values.
    void SetSprites(Engine::Sprite* available, Engine::Sprite* noResources);
    void SetSpriteRenderer(Engine::SpriteRenderer* renderer) { spriteRenderer = renderer; }
    void SetFinalStateName(std::string name) { finalStateName = std::move(name); }
    void SetLighted(bool lighted) { isLighted = lighted; }
    void SetTorchId(std::int32_t id) { torchID = id; }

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
    void StopForGood();
    void Hide();
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);
    void OnTorchEnabled(std::int32_t id);

    Engine::Ref<Engine::Sprite> spriteAvailable;
    Engine::Ref<Engine::Sprite> spriteNoResources;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    std::string finalStateName;
    bool isLighted = true;
    std::int32_t torchID = 0;

    Engine::Ref<Tessel::LevelObject> levelObject;
    Engine::Ref<Tessel::Task> task;
    std::int32_t gameMode = 0;
    bool isInited = false;
    bool _stopped = false;
    LevelStartWait _startWait;
    bool _listening = false;
};

}  // namespace Velora
