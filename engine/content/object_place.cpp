// ObjectPlace: finding the written place of a built object through its ancestors.
#include "engine/content/object_place.h"

#include "engine/object/game_object.h"

namespace Engine {

const ObjectPlace* FindObjectPlace(const ObjectPlaces& places, const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (auto it = places.find(at->GetInstanceID()); it != places.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace Engine
