// ObjectView: reads one class object of a Graph as a saved class, checking every member's shape.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/profile/nrbf/nrbf_graph.h"

namespace Tessel::Nrbf {

// Every read checks that the member exists with the declared type and that referenced objects exist and
// are of the expected class; on a mismatch it returns false and sets `error`. The collections are the
// platform's generic list and dictionary, as ObjectWriter writes them.
class ObjectView {
public:
    using Entries = std::vector<std::pair<std::int32_t, std::string>>;

    ObjectView(const Graph& graph, const Object& object) : _graph(&graph), _object(&object) {}

    // The root object, when it is a class object.
    [[nodiscard]] static std::optional<ObjectView> Root(const Graph& graph);

    [[nodiscard]] const std::string& ClassName() const { return _object->classInfo->name; }
    [[nodiscard]] const std::string& LibraryName() const { return _object->classInfo->libraryName; }

    // Whether the object has exactly these members (in any order).
    bool ExpectMembers(std::initializer_list<std::string_view> names, std::string& error) const;

    bool Bool(std::string_view name, bool& out, std::string& error) const;
    bool Int32(std::string_view name, std::int32_t& out, std::string& error) const;
    bool Single(std::string_view name, float& out, std::string& error) const;
    bool String(std::string_view name, std::optional<std::string>& out, std::string& error) const;
    // A list of strings. A null element reads as the empty string.
    bool StringList(std::string_view name, std::optional<std::vector<std::string>>& out, std::string& error) const;
    // A list of objects of `elementClass` (its full name; `elementLibrary` its library's simple name for the
    // list's generic argument). `each` reads one element; null elements are skipped. `isNull` tells
    // whether the list itself was null.
    bool ObjectList(std::string_view name, std::string_view elementClass, std::string_view elementLibrary,
                    const std::function<bool(const ObjectView&, std::string&)>& each, bool& isNull,
                    std::string& error) const;
    // A dictionary from the enumeration `enumClass` (in `enumLibrary`) to strings, in saved order; a null
    // value reads as the empty string; a repeated key makes the file unreadable.
    bool EnumStringDictionary(std::string_view name, std::string_view enumClass, std::string_view enumLibrary,
                              std::optional<Entries>& out, std::string& error) const;

private:
    const MemberInfo* FindMember(std::string_view name, std::size_t& index, std::string& error) const;
    const Value* Member(std::string_view name, BinaryType type, std::string_view typeName, std::string& error) const;
    const Object* Resolve(const Value& value, std::string& error) const;
    const Object* ResolveClass(const Value& value, std::string_view className, std::string& error) const;
    bool ListItems(const Object& list, std::string_view listName, std::vector<const Value*>& items,
                   std::string& error) const;

    const Graph* _graph;
    const Object* _object;
};

}  // namespace Tessel::Nrbf
