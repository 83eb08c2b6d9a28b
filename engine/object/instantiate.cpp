// Instantiate: tree copy with reference redirection.
#include "engine/object/instantiate.h"

#include <vector>

#include "engine/asset/class_registry.h"
#include "engine/asset/load_context.h"
#include "engine/log/log.h"
#include "engine/runtime/lifecycle.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

// Copies an object tree in two passes. The first creates the objects and components and maps each
// original to its copy; the second copies the fields with that complete map, so a reference can be
// redirected even to an object created later in the walk. The root stays inactive throughout and
// gets its own flag back last, which is when the hooks of a live copy run.
class Cloner {
public:
    static GameObject& Copy(const GameObject& original, GameObject* parent, const Vec3* position,
                            const Quat* rotation) {
        Scene& scene = parent != nullptr ? *parent->GetScene() : Runtime::Current().ActiveScene();
        CloneContext context;
        std::vector<std::pair<const Component*, Component*>> pairs;
        GameObject& root = GameObject::Create(original.Name() + "(Clone)", scene, parent);
        // Built inactive so that no hook runs before every field has been copied.
        root._activeSelf = false;
        CopyTree(original, root, context, pairs, true);
        for (auto& [from, to] : pairs) {
            // Writes the flag directly, since SetEnabled is the path that runs hooks.
            to->_enabled = from->_enabled;
            if (const ClassInfo* info = from->GetClass()) info->CopyFields(*from, *to, context);
        }
        Transform& t = root.GetTransform();
        t.SetLocalPosition(original.GetTransform().LocalPosition());
        t.SetLocalRotation(original.GetTransform().LocalRotation());
        t.SetLocalScale(original.GetTransform().LocalScale());
        // A given position or rotation is set after the local placement and so replaces it; the
        // scale always comes from the original.
        if (position != nullptr) t.SetPosition(*position);
        if (rotation != nullptr) t.SetRotation(*rotation);
        // Clears the changed flags before activation, so the hooks do not take the placement done
        // here for a move.
        ClearMoved(root);
        // A copy of an inactive original stays inactive, and its hooks wait until it is activated.
        root._activeSelf = original._activeSelf;
        if (Lifecycle::IsLive(root) && root.ActiveInHierarchy()) Lifecycle::ActivateTree(root);
        return root;
    }

private:
    static void ClearMoved(GameObject& object) {
        object.GetTransform().SetHasChanged(false);
        for (auto& child : object._children) ClearMoved(*child);
    }

    static void CopyTree(const GameObject& from, GameObject& to, CloneContext& context,
                         std::vector<std::pair<const Component*, Component*>>& pairs, bool isRoot) {
        context.Map(&from, &to);
        to._tag = from._tag;
        // The root's placement and active flag are left to Copy, which must keep the root inactive
        // until the end.
        if (!isRoot) {
            to.GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
            to.GetTransform().SetLocalRotation(from.GetTransform().LocalRotation());
            to.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
            to._activeSelf = from._activeSelf;
        }
        for (const auto& component : from._components) {
            // A destroyed component can still be in the list, and must not come back to life in
            // the copy.
            if (component->_destroyed) continue;
            const ClassInfo* info = component->GetClass();
            // A class that cannot be made costs only this component: the error is logged and the
            // rest of the tree is still copied.
            if (info == nullptr || !info->create) {
                Log::Error("Cannot copy a component of class " + std::string(component->ClassName()) +
                               ": the class is not registered or cannot be made",
                           component.get());
                continue;
            }
            std::unique_ptr<Object> made = info->create();
            auto* copy = dynamic_cast<Component*>(made.get());
            // On a failed cast the unique_ptr still owns the object and frees it, which is why
            // release comes only after this check.
            if (copy == nullptr) continue;
            made.release();  // NOLINT(bugprone-unused-return-value): ownership moves to Attach below
            // The inactive root keeps Attach from waking the component while its fields still hold
            // their defaults.
            to.Attach(std::unique_ptr<Component>(copy));
            context.Map(component.get(), copy);
            pairs.emplace_back(component.get(), copy);
        }
        for (const auto& child : from._children) {
            GameObject& childCopy = GameObject::Create(child->Name(), *to.GetScene(), &to);
            CopyTree(*child, childCopy, context, pairs, false);
        }
    }
};

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    // Null position and rotation keep the original's local placement, now relative to the new
    // parent.
    return Cloner::Copy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    return Cloner::Copy(original, parent, &position, &rotation);
}

}  // namespace Engine
