// Scene: a named set of root objects that is built, made live (hooks run) and torn down together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    enum class Kind : std::uint8_t {
        Loaded,      // loaded by name, replacing or additively
        Default,     // holds objects created before any scene was loaded
        Persistent,  // objects that survive scene loads
        Templates,   // template object trees; never live, never searched
    };

    Scene(std::string name, Kind kind);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] Kind GetKind() const { return _kind; }
    // A live scene runs the hooks of its objects; a scene being built or a template store does not.
    [[nodiscard]] bool IsLive() const { return _live; }

    [[nodiscard]] std::size_t RootCount() const { return _roots.size(); }
    [[nodiscard]] GameObject& Root(std::size_t index) const { return *_roots.at(index); }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class SceneManager;

    std::unique_ptr<GameObject> Detach(GameObject& root);
    void AdoptRoot(std::unique_ptr<GameObject> root);

    std::string _name;
    Kind _kind;
    bool _live = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Engine
