// Scene: ownership of root objects.
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace Engine {

// Keeps a scene's root objects in adoption order and passes their ownership in and out as unique
// pointers.
Scene::Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

// Destroys the newest root first; a vector's own teardown promises no particular order.
Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == &root; });
    // An object that is not a root here yields null.
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->SetSceneRecursive(this);
    _roots.push_back(std::move(root));
}

}  // namespace Engine
