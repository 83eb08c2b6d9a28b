// SceneLoader: loads "RenderScene" next to a level scene and tells who waits for its cameras.
#pragma once

#include <memory>

#include "engine/object/behaviour.h"
#include "engine/routine/routine.h"
#include "game/shell/class_callbacks.h"

namespace Engine {
class AsyncOperation;
}  // namespace Engine

namespace Velora {

// When created it loads "RenderScene" additively in the background, checks every frame, and when the load is
// done raises LoadCompleteHandler (no arguments). Units drawn through a render-to-texture camera wait for it
// before they attach their camera. A load that fails is logged by the engine; the handler is not raised.
class SceneLoader final : public Engine::Behaviour {
    VELORA_CLASS(SceneLoader, Engine::Behaviour)

public:
    static constexpr const char* kRenderScene = "RenderScene";

    static ClassCallbacks& LoadCompleteHandler();

    void Awake() override;

    [[nodiscard]] bool Loaded() const { return _loaded; }

private:
    Engine::Routine WaitForLoad(std::shared_ptr<Engine::AsyncOperation> operation);

    bool _loaded = false;
};

}  // namespace Velora
