// SceneManager: loading scenes by name (replacing, additive, in the background) and the active scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/async_operation.h"

namespace Engine {

class GameObject;
class Scene;

enum class LoadSceneMode : std::uint8_t { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Makes a scene known by name. The builder fills a scene that is not yet live: objects and
    // components are made with their field values, and no hook runs until the scene is activated.
    static void RegisterScene(const std::string& name, Builder builder);
    // Asked for names that are not registered (the content loader answers for authored scenes).
    static void SetSceneProvider(std::function<Builder(const std::string&)> provider);
    [[nodiscard]] static bool HasScene(const std::string& name);

    // Loads at the start of the next frame. Single: every loaded scene is torn down (objects that
    // survive loads stay), the new scene is built and made live, the active-scene notice is sent,
    // then the start hooks run. Additive: the scene joins the loaded ones; the next Single load
    // unloads it too.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, reporting progress; with activation held back the scene waits at 0.9.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    [[nodiscard]] static Scene& GetActiveScene();
    [[nodiscard]] static std::string ActiveSceneName();
    [[nodiscard]] static std::size_t LoadedSceneCount();

    // The notice that the active scene has changed, sent after the new scene's creation and enable
    // hooks and before its start hooks. Returns a subscription id.
    static int SubscribeActiveSceneChanged(std::function<void(const std::string& previous, Scene& active)> fn);
    static void UnsubscribeActiveSceneChanged(int id);

    // Keeps a root object (and everything below it) alive across scene loads. An object with a
    // parent is first made a root, keeping its world placement.
    static void DontDestroyOnLoad(GameObject& object);
};

}  // namespace Engine
