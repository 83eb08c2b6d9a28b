// The hook-ordering rules of the object model.
#include "engine/runtime/lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// Runs the Awake, OnEnable, OnDisable and OnDestroy hooks over components and object trees, and
// frees what is destroyed. Hooks can run arbitrary code that destroys, moves or deactivates
// objects, so the walks go over snapshots of weak references and check them again after each call.
// Flags on the component record which hooks have run and keep the calls paired. Destruction goes
// in a fixed order: stop routines, disable, call OnDestroy, then detach and free.
std::vector<Ref<Component>> ComponentsOf(const GameObject& object) {
    std::vector<Ref<Component>> out;
    out.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) out.emplace_back(&object.ComponentAt(i));
    return out;
}

std::vector<Ref<GameObject>> ChildrenOf(const GameObject& object) {
    std::vector<Ref<GameObject>> out;
    out.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) out.emplace_back(&object.Child(i));
    return out;
}

}  // namespace

bool Lifecycle::IsLive(const GameObject& object) { return object.GetScene() != nullptr && object.GetScene()->IsLive(); }

void Lifecycle::AwakeAndEnable(Component& component) {
    Ref<Component> self(&component);
    GameObject& object = component.GetGameObject();
    if (!IsLive(object) || !object.ActiveInHierarchy() || component._destroyed) return;
    if (!component._awake) {
        // Set before the hook, so that activation triggered from inside Awake cannot call it a
        // second time.
        component._awake = true;
        Runtime::Guard(&component, "Awake", [&] { component.Awake(); });
        // Awake may destroy the component or deactivate its object. In the second case OnEnable is
        // left for the next activation, which then skips Awake.
        if (!self || !object.ActiveInHierarchy()) return;
    }
    if (component._enabled && !component._onEnableCalled && !component._destroyed) {
        component._onEnableCalled = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            Runtime& runtime = Runtime::Current();
            runtime.RegisterFrameBehaviour(*behaviour);
            // Start is queued only until it has happened, so enabling again later does not repeat
            // it.
            if (!behaviour->_started) runtime.QueueStart(*behaviour);
        }
        Runtime::Guard(&component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void Lifecycle::Disable(Component& component) {
    if (!component._onEnableCalled) return;
    // Cleared before the hook, so a nested Disable returns at once and OnDisable runs once per
    // OnEnable.
    component._onEnableCalled = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Runtime::Current().UnregisterFrameBehaviour(*behaviour);
    Runtime::Guard(&component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::ActivateTree(GameObject& object) {
    Ref<GameObject> self(&object);
    for (const Ref<Component>& component : ComponentsOf(object)) {
        // A hook that deactivates the object ends the walk here, before its remaining components
        // and children are enabled.
        if (!self || !object.ActiveInHierarchy()) return;
        if (component) AwakeAndEnable(*component);
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (!self || !object.ActiveInHierarchy()) return;
        // The parent is checked because an earlier hook may have moved the child to another
        // object.
        if (child && child->ActiveSelf() && child->Parent() == &object) ActivateTree(*child);
    }
}

void Lifecycle::DeactivateTree(GameObject& object) {
    Ref<GameObject> self(&object);
    for (const Ref<Component>& component : ComponentsOf(object)) {
        if (!component) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get())) Runtime::Current().KillRoutinesOf(*behaviour);
        // Checked again, since stopping the routines may already have destroyed the component.
        if (component) Disable(*component);
        if (!self) return;
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (!self) return;
        if (child && child->ActiveSelf() && child->Parent() == &object) DeactivateTree(*child);
    }
}

void Lifecycle::KillRoutinesBelow(GameObject& object) {
    for (const Ref<Component>& component : ComponentsOf(object)) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get())) Runtime::Current().KillRoutinesOf(*behaviour);
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (child) KillRoutinesBelow(*child);
    }
}

void Lifecycle::CallDestroyHooks(GameObject& object) {
    for (const Ref<Component>& component : ComponentsOf(object)) {
        if (!component || component->_destroyed) continue;
        // Marked before the hook, so the component already counts as on its way out while
        // OnDestroy runs.
        component->_destroyRequested = true;
        // Components that never had Awake get no OnDestroy, as on an object that was never active.
        if (component->_awake) Runtime::Guard(component.Get(), "OnDestroy", [&] { component->OnDestroy(); });
        if (component) component->_destroyed = true;
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (child) CallDestroyHooks(*child);
    }
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
    // Stops re-entry when a hook destroys the same object again while its teardown is running.
    if (object._beingDestroyed) return;
    Ref<GameObject> self(&object);
    object._beingDestroyed = true;
    object._destroyRequested = true;
    if (IsLive(object) && object.ActiveInHierarchy()) {
        DeactivateTree(object);
    } else {
        // An inactive object gets no OnDisable calls, but its routines, and those of its whole
        // subtree, still have to be stopped.
        KillRoutinesBelow(object);
    }
    // The hooks may have freed this object along with an ancestor, and then nothing here may be
    // touched.
    if (!self) return;
    CallDestroyHooks(object);
    if (!self) return;
    // Free the tree: detach from its parent or scene; the unique_ptr going out of scope frees it.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.Parent()) {
        auto& siblings = parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != siblings.end()) {
            // Ownership is taken out before the erase, so the tree is freed only on return, when
            // the sibling list is consistent again.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (Scene* scene = object.GetScene()) {
        owned = scene->Detach(object);
    }
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (component._destroyed) return;
    Ref<Component> self(&component);
    component._destroyRequested = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Runtime::Current().KillRoutinesOf(*behaviour);
    Disable(component);
    if (!self) return;
    if (component._awake) Runtime::Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
    if (!self) return;
    component._destroyed = true;
    GameObject& object = component.GetGameObject();
    auto& list = object._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        // Held until the end of this block, so the component's destructor runs after its entry has
        // left the list.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void Lifecycle::MakeLive(Scene& scene) {
    // Must come first: AwakeAndEnable ignores objects whose scene is not live, so the walk below
    // would otherwise do nothing.
    scene._live = true;
    // Awake hooks can add or remove roots, so the walk uses a snapshot; roots destroyed meanwhile
    // are skipped.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.RootCount());
    for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(&scene.Root(i));
    for (const Ref<GameObject>& root : roots) {
        if (root && root->ActiveSelf()) ActivateTree(*root);
    }
}

}  // namespace Engine
