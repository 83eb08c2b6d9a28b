// NrbfWriter: the objects of one file as a tree to write, and the serializer that lays them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/files.h"
#include "framework/profile/nrbf/nrbf_format.h"

namespace Tessel::Nrbf {

struct WriteNode;
using NodePtr = std::shared_ptr<const WriteNode>;

// A member or element to write: null, a primitive, a string object (its own text, or text the tree only
// refers to, which must stay unchanged until the tree is serialized), or another object.
using WriteValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, NodePtr, std::string_view>;

// A member as the class declares it: the declared type is written even when the value is null.
struct WriteMember {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string typeName;  // SystemClass and Class
    std::string library;   // Class: the full library identity

    friend bool operator==(const WriteMember&, const WriteMember&) = default;
};

// A class as objects declare it: full name, library identity (empty for the platform's own classes) and
// member declarations. Objects of one class written one after another share one shape; members are only
// ever appended to it, and each object uses as many of them as it declares.
struct WriteShape {
    std::string className;
    std::string library;
    std::vector<WriteMember> members;
};

struct WriteNode {
    enum class Kind : std::uint8_t { Class, StringArray, ClassArray };
    Kind kind = Kind::Class;
    // Class: whether it is a value type (written inline where it is used, with a negative id).
    bool valueType = false;
    // Class: the shape and how many of its members this object has.
    std::shared_ptr<WriteShape> shape;
    std::size_t memberCount = 0;
    std::vector<WriteValue> values;  // per member, or per element of an array
    // ClassArray: the element class (Class with its library, or SystemClass).
    BinaryType elementType = BinaryType::Class;
    std::string elementTypeName;
    std::string elementLibrary;

    [[nodiscard]] std::string_view ClassName() const { return shape ? std::string_view(shape->className) : ""; }
    [[nodiscard]] std::string_view Library() const { return shape ? std::string_view(shape->library) : ""; }
    [[nodiscard]] std::span<const WriteMember> Members() const {
        return shape ? std::span<const WriteMember>(shape->members.data(), memberCount)
                     : std::span<const WriteMember>();
    }
};

// Lays the tree out as the platform serializer does: a header, the root, then every referenced object in
// the order it was first referenced; a class's member declarations once, later objects of the same
// shape by reference to them; libraries just before their first use; equal strings once; runs of null
// elements folded; the message end.
[[nodiscard]] Engine::Bytes Serialize(const WriteNode& root);

}  // namespace Tessel::Nrbf
