// Runtime::SceneRequest: one queued scene load (replacing or additive) and its progress.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"

namespace Engine {

struct Runtime::SceneRequest {
    std::string name;
    bool additive = false;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> built;
    bool buildAttempted = false;
};

}  // namespace Engine
