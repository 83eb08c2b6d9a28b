// Lifecycle: the engine's rules for running creation, enable, disable and destroy hooks.
#pragma once

namespace Engine {

class Component;
class GameObject;
class Scene;

// All hook calls of the object model go through here, so the order rules live in one place:
// activation is depth first, components in order, each component's creation hook immediately
// followed by its enable hook; deactivation runs disable hooks in the same order and stops the
// routines of every behaviour below; destruction deactivates, then runs destroy hooks of every
// component that was created, then frees the tree.
class Lifecycle {
public:
    [[nodiscard]] static bool IsLive(const GameObject& object);
    static void ActivateTree(GameObject& object);
    static void DeactivateTree(GameObject& object);
    static void AwakeAndEnable(Component& component);
    static void Disable(Component& component);
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    // Makes a built scene live: creation and enable hooks of every active root, in order.
    static void MakeLive(Scene& scene);

private:
    static void CallDestroyHooks(GameObject& object);
    static void KillRoutinesBelow(GameObject& object);
};

}  // namespace Engine
