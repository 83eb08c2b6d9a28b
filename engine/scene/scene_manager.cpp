// SceneManager facade over the current runtime.
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_request.h"

namespace Engine {

// Forwards scene calls to the current runtime, which holds the builders, the provider, the loaded
// scenes and the listeners. A load is merely queued here: the request and the caller share one
// operation object, through which the caller can follow the progress.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    Runtime::Current().SceneBuilders()[name] = std::move(builder);
}

void SceneManager::SetSceneProvider(std::function<Builder(const std::string&)> provider) {
    Runtime::Current().SceneProvider() = std::move(provider);
}

// Registered builders win; otherwise the provider is called with the name, and an empty builder
// from it counts as an unknown scene.
bool SceneManager::HasScene(const std::string& name) {
    Runtime& runtime = Runtime::Current();
    if (runtime.SceneBuilders().contains(name)) return true;
    return runtime.SceneProvider() && static_cast<bool>(runtime.SceneProvider()(name));
}

// Dropping the handle does not cancel the load, because the queued request shares the operation.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { (void)LoadSceneAsync(name, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto request = std::make_shared<Runtime::SceneRequest>();
    request->name = name;
    request->additive = mode == LoadSceneMode::Additive;
    request->operation = std::make_shared<AsyncOperation>(name);
    // Copied out first, since moving `request` into the queue leaves it null.
    auto operation = request->operation;
    Runtime::Current().QueueSceneRequest(std::move(request));
    return operation;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

std::string SceneManager::ActiveSceneName() { return Runtime::Current().ActiveScene().Name(); }

std::size_t SceneManager::LoadedSceneCount() { return Runtime::Current().LoadedScenes().size(); }

int SceneManager::SubscribeActiveSceneChanged(std::function<void(const std::string&, Scene&)> fn) {
    Runtime& runtime = Runtime::Current();
    const int id = runtime.NextSubscriptionId();
    runtime.ActiveSceneChanged().emplace_back(id, std::move(fn));
    return id;
}

// An id that matches no entry removes nothing.
void SceneManager::UnsubscribeActiveSceneChanged(int id) {
    std::erase_if(Runtime::Current().ActiveSceneChanged(), [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::DontDestroyOnLoad(GameObject& object) { Runtime::Current().MarkSurvive(object); }

}  // namespace Engine
