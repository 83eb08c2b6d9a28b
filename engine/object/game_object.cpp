// GameObject: hierarchy, activation and component attachment.
#include "engine/object/game_object.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/runtime/lifecycle.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

// Builds and reshapes the tree of scene objects. Parents own their children and scenes take
// ownership of roots, while the parent and scene pointers are plain back references. Changes to an
// active flag or a parent compare activity in the hierarchy before and after, and call Lifecycle
// only when it flips on a live object.
GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() {
    // Children first, then components, in reverse order of attachment.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name) { return Create(std::move(name), Runtime::Current().ActiveScene()); }

GameObject& GameObject::Create(std::string name, Scene& scene, GameObject* parent) {
    // The parent's scene wins over the argument, so a child starts in the same scene as its
    // parent.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), parent ? *parent->_scene : scene));
    GameObject& ref = *object;
    if (parent != nullptr) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        scene.AdoptRoot(std::move(object));
    }
    // A new object is active; in a live scene under an active parent it gets no hooks until it has
    // components, so there is nothing to run here.
    return ref;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Activity is measured on both sides of the change: switching on an object under an inactive
    // parent stores the flag but runs no hooks.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = value;
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive || !Lifecycle::IsLive(*this) || _beingDestroyed) return;
    if (isActive) {
        Lifecycle::ActivateTree(*this);
    } else {
        Lifecycle::DeactivateTree(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->Name() == name) return child.get();
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // The walk starts at the parent, so an object is not its own child; SetParent therefore tests
    // that case separately.
    for (const GameObject* o = _parent; o != nullptr; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    // Such a cycle would cut the subtree off from its scene and leave its objects owning each
    // other.
    VELORA_ASSERT(parent != this && (parent == nullptr || !parent->IsChildOf(*this)),
                  "an object cannot become its own descendant");
    const bool wasActive = ActiveInHierarchy();
    // The world placement has to be read before relinking, while the old parents still define it.
    const Vec3 worldPosition = _transform.Position();
    const Quat worldRotation = _transform.Rotation();
    const Vec3 worldScale = _transform.LossyScale();

    // Holds the object while it is in neither list; erasing its old slot before moving the pointer
    // out would destroy it.
    std::unique_ptr<GameObject> self;
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = _scene->Detach(*this);
    }
    _parent = parent;
    if (parent != nullptr) {
        // The whole subtree must follow the new parent's scene; with a null parent it stays in its
        // current one.
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->AdoptRoot(std::move(self));
    }

    if (keepWorldPlacement) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    _transform.MarkChanged();

    const bool isActive = ActiveInHierarchy();
    // Hooks wait until links, scene and placement are all in their final state, since they may
    // read any of them.
    if (wasActive != isActive && Lifecycle::IsLive(*this)) {
        if (isActive) {
            Lifecycle::ActivateTree(*this);
        } else {
            Lifecycle::DeactivateTree(*this);
        }
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer must be set before the hooks below, as they may ask for the object or its
    // transform.
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (Lifecycle::IsLive(*this) && ActiveInHierarchy()) Lifecycle::AwakeAndEnable(ref);
    return ref;
}

}  // namespace Engine
