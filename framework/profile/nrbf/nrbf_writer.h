// NrbfWriter: the objects of one file as a tree to write, and the serializer that lays them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/files.h"
#include "framework/profile/nrbf/nrbf_format.h"

namespace Tessel::Nrbf {

struct WriteNode;
using NodePtr = std::shared_ptr<const WriteNode>;

// A member or element to write: null, a primitive, a string object, or another object.
using WriteValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, NodePtr>;

// A member as the class declares it: the declared type is written even when the value is null.
struct WriteMember {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string typeName;  // SystemClass and Class
    std::string library;   // Class: the full library identity
};

struct WriteNode {
    enum class Kind : std::uint8_t { Class, StringArray, ClassArray };
    Kind kind = Kind::Class;
    // Class: full name, library identity (empty for the platform's own classes), and whether it is a
    // value type (written inline where it is used, with a negative id).
    std::string className;
    std::string library;
    bool valueType = false;
    std::vector<WriteMember> members;
    std::vector<WriteValue> values;  // per member, or per element of an array
    // ClassArray: the element class (Class with its library, or SystemClass).
    BinaryType elementType = BinaryType::Class;
    std::string elementTypeName;
    std::string elementLibrary;
};

// Lays the tree out as the platform serializer does: a header, the root, then every referenced object in
// the order it was first referenced; a class's member declarations once, later objects of the same
// shape by reference to them; libraries just before their first use; equal strings once; runs of null
// elements folded; the message end.
[[nodiscard]] Engine::Bytes Serialize(const WriteNode& root);

}  // namespace Tessel::Nrbf
