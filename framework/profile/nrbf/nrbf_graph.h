// Graph: the objects of one file as the reader found them, before they are bound to the saved classes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/profile/nrbf/nrbf_format.h"

namespace Tessel::Nrbf {

// A reference to an object of the graph by its id (negative for values written inline).
struct ObjectId {
    std::int32_t id = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// A member or element value: null, a primitive, or an object (strings are objects too).
using Value = std::variant<std::monostate, bool, std::int32_t, float, ObjectId>;

struct MemberInfo {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string typeName;                           // canonical, for SystemClass and Class
};

// The shape of a class as the file declares it; shared by every object that names it.
struct ClassInfo {
    std::string name;         // canonical: library versions removed from generic arguments
    std::string libraryName;  // simple name ("Engine"); empty for the platform's own classes
    std::vector<MemberInfo> members;
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassInfo> classInfo;  // Class
    std::vector<Value> values;                   // Class: per member; Array: per element
    std::string text;                            // String
    std::string elementTypeName;                 // Array of classes: the canonical element class
};

struct Graph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, Object> objects;

    // The object with `id`, or null.
    [[nodiscard]] const Object* Find(std::int32_t id) const {
        const auto found = objects.find(id);
        return found == objects.end() ? nullptr : &found->second;
    }
};

}  // namespace Tessel::Nrbf
