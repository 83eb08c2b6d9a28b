// Component: a part attached to a scene object, with an enabled flag and lifecycle hooks.
#pragma once

#include <string>

#include "engine/asset/class_registry.h"
#include "engine/object/object.h"

namespace Engine {

class GameObject;
class Transform;
class Runtime;

// Base of every component. The engine calls the hooks; game code overrides them.
// Hooks run only for objects of a loaded (live) scene: templates and scenes being built get none.
class Component : public Object {
    VELORA_CLASS(Component, Object)

public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;

    // The enabled flag. A component is "active and enabled" when enabled and its object is active
    // in the hierarchy.
    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const { return _onEnableCalled; }

    // Lifecycle hooks, in the order they run. Awake runs once, when the object is first active.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    [[nodiscard]] std::string LogName() const override;

    // Lifecycle facts, for the engine and for tests.
    [[nodiscard]] bool IsAwake() const { return _awake; }
    [[nodiscard]] bool IsBeingDestroyed() const { return _destroyRequested; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class Cloner;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _onEnableCalled = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
};

}  // namespace Engine
