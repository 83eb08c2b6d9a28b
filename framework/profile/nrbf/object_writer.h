// ObjectWriter: builds the write tree of one saved object, member by member, in declared order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/files.h"
#include "framework/profile/nrbf/nrbf_writer.h"

namespace Tessel::Nrbf {

// The members of one class object. Collections are written as the platform's generic classes: a list
// holds `_items` (an array whose length is the capacity a list grown by appending would have), `_size`
// and `_version`; a dictionary holds `Version`, `Comparer`, `HashSize` and, when it has ever held
// entries, `KeyValuePairs`.
class ObjectWriter {
public:
    // `library` is the full identity of the class's library.
    ObjectWriter(std::string_view className, std::string_view library);

    void Bool(std::string name, bool value);
    void Int32(std::string name, std::int32_t value);
    void Single(std::string name, float value);
    void String(std::string name, const std::optional<std::string>& value);
    // A string member whose text is not copied: `value` must stay unchanged until the tree is serialized
    // (a saved object's own fields while ProfileFormat::Write runs).
    void BorrowedString(std::string name, std::string_view value);
    // A list of strings; null when `value` is empty.
    void StringList(std::string name, const std::optional<std::vector<std::string>>& value);
    // A list of class objects of `elementClass` (in `elementLibrary`); null when `elements` is empty.
    void ObjectList(std::string name, std::string_view elementClass, std::string_view elementLibrary,
                    const std::optional<std::vector<NodePtr>>& elements);
    // A dictionary from an enumeration (`enumClass` in `enumLibrary`, saved as its 32-bit value) to
    // strings, in the order given; null when `entries` is empty.
    void EnumStringDictionary(std::string name, std::string_view enumClass, std::string_view enumLibrary,
                              const std::optional<std::vector<std::pair<std::int32_t, std::string>>>& entries);

    // The object built so far.
    [[nodiscard]] NodePtr Node() const { return _node; }
    // The whole file with this object as its root.
    [[nodiscard]] Engine::Bytes Serialize() const { return Nrbf::Serialize(*_node); }

    // The capacity of a list grown from empty by appending `count` elements one by one.
    [[nodiscard]] static std::int32_t ListCapacity(std::size_t count);
    // The bucket count of a dictionary that received `count` entries one by one.
    [[nodiscard]] static std::int32_t DictionaryHashSize(std::size_t count);

private:
    void Add(WriteMember member, WriteValue value);

    std::shared_ptr<WriteNode> _node;
    // Whether the node's shape was made by this writer (and may be appended to) rather than shared.
    bool _ownsShape = false;
};

}  // namespace Tessel::Nrbf
