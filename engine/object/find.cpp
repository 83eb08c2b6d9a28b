// Object lookup and destruction requests.
#include "engine/object/find.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// Walks the object trees of the searched scenes depth first until a visitor returns false. The tag
// lookups are visitors on that walk, while FindGameObject goes through the roots itself and
// follows a path down child by child. Destruction requests go straight to the Runtime.
bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    // An inactive object hides its whole subtree, but returning true lets the walk go on with its
    // siblings.
    if (!includeInactive && !object.ActiveSelf()) return true;
    if (!visit(object)) return false;
    // The child count is read again on each pass, so children appended by the visitor are walked
    // too.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (!Visit(object.Child(i), visit, includeInactive)) return false;
    }
    return true;
}

}  // namespace

void ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    for (Scene* scene : Runtime::Current().SearchOrder()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (!Visit(scene->Root(i), visit, includeInactive)) return;
        }
    }
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachGameObject([&](GameObject& o) {
        if (o.CompareTag(tag)) found = &o;
        // The first match returns false, which ends the walk through every level and scene.
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachGameObject([&](GameObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    // Without a slash the position is npos, and substr then yields the whole string as the root
    // name.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* scene : Runtime::Current().SearchOrder()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            GameObject* o = &scene->Root(i);
            if (o->Name() != rootName || !o->ActiveSelf()) continue;
            if (slash == std::string_view::npos) return o;
            std::string_view rest = nameOrPath.substr(slash + 1);
            // For "Root/Child/Leaf" the rest goes from "Child/Leaf" to "Leaf" to empty; a missing
            // child makes the pointer null and ends the loop.
            while (o != nullptr && !rest.empty()) {
                const auto next = rest.find('/');
                o = o->FindChild(rest.substr(0, next));
                rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
            }
            // Inactive objects along the path are rejected only here, and the search then tries
            // the next root of the same name.
            if (o != nullptr && o->ActiveInHierarchy()) return o;
        }
    }
    return nullptr;
}

void Destroy(Object& object, float delay) { Runtime::Current().Destroy(object, delay); }

void DestroyImmediate(Object& object) { Runtime::Current().DestroyImmediate(object); }

}  // namespace Engine
