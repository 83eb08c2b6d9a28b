// SceneLoader: the additive load of the render scene and its completion callbacks.
#include "game/shell/scene_loader.h"

#include <utility>

#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"

namespace Velora {

// Awake hands an additive scene load to a routine that polls it each frame and announces success
// through a callback list shared by the class.
VELORA_REGISTER_CLASS(SceneLoader)

ClassCallbacks& SceneLoader::LoadCompleteHandler() {
    static ClassCallbacks callbacks;
    return callbacks;
}

void SceneLoader::Awake() {
    StartRoutine(WaitForLoad(Engine::SceneManager::LoadSceneAsync(kRenderScene, Engine::LoadSceneMode::Additive)));
}

Engine::Routine SceneLoader::WaitForLoad(std::shared_ptr<Engine::AsyncOperation> operation) {
    while (!operation->IsDone()) co_await Engine::WaitForNextFrame{};
    if (operation->Failed()) co_return;
    // Set before the callbacks run, so one that asks Loaded() gets true.
    _loaded = true;
    LoadCompleteHandler().Invoke();
}

}  // namespace Velora
