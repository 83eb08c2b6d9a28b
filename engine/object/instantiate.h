// Instantiate: copies of templates and of live objects, with hooks run inside the call.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/game_object.h"

namespace Engine {

// Copies `original` and everything below it: objects (name, tag, active flags, local placement)
// and components of registered classes with their declared fields; references into the copied tree
// point at the copies. The copy's root is named after the original with "(Clone)" appended.
//
// With `parent` the copy becomes its child keeping the original's local placement; otherwise it is
// a root of the active scene at the original's placement. When the copy ends up active in a live
// scene, its creation and enable hooks run before this returns.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
// As above, then placed at a world position and rotation.
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

// The same for a component: copies its object and returns the copy's matching component.
template <class T>
T& Instantiate(const T& component, GameObject* parent = nullptr) {
    const GameObject& source = component.GetGameObject();
    std::size_t index = 0;
    while (&source.ComponentAt(index) != &component) ++index;
    GameObject& copy = Instantiate(source, parent);
    return dynamic_cast<T&>(copy.ComponentAt(index));
}

}  // namespace Engine
