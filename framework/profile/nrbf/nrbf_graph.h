// Graph: the objects of one file as the reader found them, before they are bound to the saved classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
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
    const ClassInfo* classInfo = nullptr;  // Class: owned by the graph
    std::vector<Value> values;             // Class: per member; Array: per element
    std::string text;                      // String
    std::string elementTypeName;           // Array of classes: the canonical element class
};

// The objects by id, and the class shapes they point to. Objects and shapes stay where they are as the
// graph grows and when it is moved.
class Graph {
public:
    std::int32_t rootId = 0;

    // The object with `id`, or null.
    [[nodiscard]] const Object* Find(std::int32_t id) const;
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }

    // Adds the object under `id`; false (and nothing added) when the id is taken.
    bool Add(std::int32_t id, Object&& object);
    // Keeps a class shape for the graph's objects to point to.
    const ClassInfo* Keep(std::unique_ptr<ClassInfo> info);

private:
    [[nodiscard]] std::size_t SlotOf(std::int32_t id) const;
    void Grow();

    // Objects in the order they were added (in blocks, so that none moves), with their ids; `_slots` is an
    // open-addressing index over them (0 for a free slot, else the object's position + 1), at most half
    // full.
    std::deque<Object> _objects;
    std::vector<std::int32_t> _ids;
    std::vector<std::uint32_t> _slots;
    std::vector<std::unique_ptr<ClassInfo>> _classes;
};

}  // namespace Tessel::Nrbf
