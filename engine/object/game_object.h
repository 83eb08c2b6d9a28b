// GameObject: a named scene object with an engine tag, an active flag, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates a root object in the active scene (the engine's default scene when none is loaded).
    static GameObject& Create(std::string name);
    // Creates an object in `scene` (or under `parent` when given, keeping local placement zero).
    static GameObject& Create(std::string name, Scene& scene, GameObject* parent = nullptr);

    ~GameObject() override;

    [[nodiscard]] std::string_view ClassName() const override { return "GameObject"; }

    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // The object's own active flag, and whether it and all objects above it are active.
    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    // Activation runs creation and enable hooks of the objects that become active (depth first,
    // components in order); deactivation runs disable hooks and stops the routines of every
    // behaviour below.
    void SetActive(bool value);

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }
    [[nodiscard]] Scene* GetScene() const { return _scene; }

    // ---- Hierarchy ----
    [[nodiscard]] GameObject* Parent() const { return _parent; }
    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    [[nodiscard]] GameObject& Child(std::size_t index) const { return *_children.at(index); }
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    // Moves this object under `parent` (null: a root of its scene). With `keepWorldPlacement` the
    // world position, rotation and scale stay; otherwise the local ones do.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;

    // ---- Components ----
    // Attaches a new T. On an active object of a loaded scene its creation hook (and enable hook)
    // run inside this call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) out.push_back(t);
        }
        return out;
    }
    // This object and all below it, depth first; inactive ones too when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object or the nearest one above it that has a T.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    [[nodiscard]] std::size_t ComponentCount() const { return _components.size(); }
    [[nodiscard]] Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    [[nodiscard]] bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Lifecycle;
    friend class Cloner;

    GameObject(std::string name, Scene& scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) out.push_back(t);
        }
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);

    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _beingDestroyed = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
};

}  // namespace Engine
