// ObjectPlace: where an object of a scene or template file is written, for problems about built objects.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine {

class GameObject;

struct ObjectPlace {
    // The object's JSON pointer in its file ("/objects/3", "/objects/3/children/0").
    std::string pointer;
    // The template the object copies ("kit/T_Debris_Mud"); empty for an object written out in full.
    std::string templatePath;
};

// The places of the objects one file wrote, by instance id. Objects inside a template copy are not written
// in the file and have no place of their own: FindObjectPlace gives their copy's root.
using ObjectPlaces = std::unordered_map<std::int32_t, ObjectPlace>;

// The place of `object`, or of its nearest ancestor that has one; null when none has.
[[nodiscard]] const ObjectPlace* FindObjectPlace(const ObjectPlaces& places, const GameObject& object);

}  // namespace Engine
