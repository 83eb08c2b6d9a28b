// Object lookup across the loaded scenes: by class and by engine tag, in a stable order.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"

namespace Engine {

// Visits every object of the searched scenes in search order: loaded scenes in load order, then the
// default scene, then the surviving objects; within a scene, roots in order, depth first. Objects
// whose hooks have not run yet are visited too. Stops when `visit` returns false.
void ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = false);

// The first component of class T on an active object, in search order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachGameObject(
        [&](GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

// Every component of class T on active objects, in search order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachGameObject(
        [&](GameObject& object) {
            for (T* t : object.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

// The first active object with the engine tag, or null.
GameObject* FindWithTag(std::string_view tag);
// Every active object with the engine tag, in search order.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// The first active object of that name (a root, or a path "Root/Child/Leaf").
GameObject* FindGameObject(std::string_view nameOrPath);

// Marks `object` (a scene object or a component) for destruction at the frame's next destroy
// point, or after `delay` seconds of scaled time.
void Destroy(Object& object, float delay = 0.0f);
// Destroys at once; meant for the engine and tools.
void DestroyImmediate(Object& object);

}  // namespace Engine
