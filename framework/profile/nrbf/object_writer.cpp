// ObjectWriter: member declarations and values of saved objects and the platform's collections.
#include "framework/profile/nrbf/object_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <map>

#include "framework/profile/nrbf/type_names.h"

namespace Tessel::Nrbf {

namespace {

// Builds the tree of WriteNode objects that Serialize turns into bytes, with one writer for each
// saved object. The typed calls come down to Add, which puts a declaration in the shape and a
// value in the node, so the order of calls is the order of the saved members. Collections become
// nodes of the platform's list and dictionary classes, complete with backing array, counters and
// comparer, and are then added as a single member. Objects of one class share a shape through a
// per-thread list, and a writer whose members differ moves to a copy.
constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kEnumComparer = "System.Collections.Generic.EnumEqualityComparer`1";
constexpr std::string_view kStringClass = "System.String";

WriteMember Primitive(std::string name, PrimitiveType type) {
    return WriteMember{std::move(name), BinaryType::Primitive, type, {}, {}};
}

// A platform class is declared by type name alone, without a library; ClassMember is the
// counterpart that records one.
WriteMember SystemClass(std::string name, std::string typeName) {
    return WriteMember{std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(typeName), {}};
}

WriteMember ClassMember(std::string name, std::string typeName, std::string_view library) {
    return WriteMember{std::move(name), BinaryType::Class, PrimitiveType::None, std::move(typeName),
                       std::string(library)};
}

// The items array of an empty list: a new list of one element class shares one empty array, so files
// written from new profiles reference it once, as the platform serializer does.
NodePtr EmptyItems(WriteNode::Kind kind, std::string_view elementClass, std::string_view elementLibrary) {
    static std::map<std::string, NodePtr, std::less<>> shared;
    // The node's kind is not part of the key, so one pair of names must go with one kind. String
    // arrays pass empty names, which keeps them apart from the arrays of named classes.
    std::string key = std::string(elementClass) + "|" + std::string(elementLibrary);
    const auto found = shared.find(key);
    if (found != shared.end()) return found->second;
    auto array = std::make_shared<WriteNode>();
    array->kind = kind;
    array->elementType = BinaryType::Class;
    array->elementTypeName = std::string(elementClass);
    array->elementLibrary = std::string(elementLibrary);
    // Handing out the same node is what makes two empty lists refer to one array; an equal but
    // separate node would be another object. Nodes are const behind NodePtr, so sharing cannot
    // alter them.
    return shared.emplace(std::move(key), std::move(array)).first->second;
}

// A class node with its own shape, for the collection classes (written a few times per file).
std::shared_ptr<WriteNode> ClassNode(std::string className, std::string_view library, std::vector<WriteMember> members,
                                     std::vector<WriteValue> values) {
    auto node = std::make_shared<WriteNode>();
    // Counted before `members` is moved into the shape, which would leave nothing to count.
    // `values` must hold one entry for each member, in the same order.
    node->memberCount = members.size();
    node->shape =
        std::make_shared<WriteShape>(WriteShape{std::move(className), std::string(library), std::move(members)});
    node->values = std::move(values);
    return node;
}

// `size` is the number of used elements, not the array's length: a list of five has 8 slots, with
// `_size` 5 and `_version` 5, as after five single additions.
std::shared_ptr<WriteNode> ListNode(const std::string& listClass, WriteMember items, NodePtr array, std::size_t size) {
    return ClassNode(
        listClass, {},
        {std::move(items), Primitive("_size", PrimitiveType::Int32), Primitive("_version", PrimitiveType::Int32)},
        {std::move(array), static_cast<std::int32_t>(size), static_cast<std::int32_t>(size)});
}

// The shapes that the last objects of each class written on this thread declared, so that the next
// object of a class can share its shape. Few classes are saved, so a short list searched in order does;
// past its length the oldest entries make way.
class RecentShapes {
public:
    static RecentShapes& OfThisThread() {
        // One list per thread lets Find and Remember work without a lock, and a writer appends to
        // shapes that this list also holds.
        thread_local RecentShapes shapes;
        return shapes;
    }

    [[nodiscard]] std::shared_ptr<WriteShape> Find(std::string_view className, std::string_view library) const {
        for (const std::shared_ptr<WriteShape>& shape : _shapes) {
            if (shape->className == className && shape->library == library) return shape;
        }
        return nullptr;
    }

    void Remember(const std::shared_ptr<WriteShape>& shape) {
        // A newer shape of the same class takes over its slot, so a class has at most one entry
        // and Find has a single candidate. Nodes that use the old shape keep it alive through
        // their own pointer.
        for (std::shared_ptr<WriteShape>& held : _shapes) {
            if (held->className == shape->className && held->library == shape->library) {
                held = shape;
                return;
            }
        }
        if (_shapes.size() < kCount) {
            _shapes.push_back(shape);
        } else {
            // Goes round the slots in turn: the 33rd class replaces slot 0, the 34th slot 1.
            // Losing an entry costs sharing, not correctness, since the next object of that class
            // makes a new shape.
            _shapes[_replaced++ % kCount] = shape;
        }
    }

private:
    static constexpr std::size_t kCount = 32;
    std::vector<std::shared_ptr<WriteShape>> _shapes;
    std::size_t _replaced = 0;
};

}  // namespace

ObjectWriter::ObjectWriter(std::string_view className, std::string_view library)
    : _node(std::make_shared<WriteNode>()) {
    RecentShapes& recent = RecentShapes::OfThisThread();
    // A shape found here is a forecast of the members to come. `memberCount` still starts at zero
    // and moves forward as Add confirms them one by one.
    _node->shape = recent.Find(className, library);
    if (_node->shape == nullptr) {
        _node->shape = std::make_shared<WriteShape>(WriteShape{std::string(className), std::string(library), {}});
        recent.Remember(_node->shape);
        // Owning the shape is what allows Add to append to it in place.
        _ownsShape = true;
    }
    // Sized from the forecast, so an object that declares the same members as the last one needs
    // no further allocation for its values.
    _node->values.reserve(std::max<std::size_t>(_node->shape->members.size(), 1));
}

// Gives the length of the backing array that a platform list reaches by growing: 4 slots at first,
// then doubled until the count fits. Counts 1 to 4 give 4, 5 gives 8 and 9 gives 16, while an
// empty list has no slots.
std::int32_t ObjectWriter::ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

// Replays the growth of a platform dictionary filled one entry at a time, because the saved size
// depends on the steps taken and not just on the final count.
std::int32_t ObjectWriter::DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    auto isPrime = [](std::size_t value) {
        if (value < 2) return false;
        for (std::size_t divisor = 2; divisor * divisor <= value; ++divisor) {
            if (value % divisor == 0) return false;
        }
        return true;
    };
    // The platform's prime table starts 3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, ...; a full table grows
    // to the first entry at least twice its count.
    static constexpr std::array<std::size_t, 12> kPrimes = {3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107};
    auto getPrime = [&](std::size_t minimum) {
        for (const std::size_t prime : kPrimes) {
            if (prime >= minimum) return prime;
        }
        std::size_t candidate = minimum | 1u;
        while (!isPrime(candidate)) candidate += 2;
        return candidate;
    };
    std::size_t size = getPrime(0);
    for (std::size_t added = 0; added < count; ++added) {
        // The table grows when an entry arrives and finds it full, not when the last slot is
        // taken. Three entries stay at 3; the fourth finds 3 used and asks for at least 6, giving
        // 7; the eighth asks for 14 and gets 17.
        if (added == size) size = getPrime(2 * added);
    }
    return static_cast<std::int32_t>(size);
}

// Follows the shared shape as long as the declarations agree and departs from it at the first
// difference. If the shape declares A, B, C and this object adds A, B, D, the third call copies A
// and B to a new shape and appends D, leaving the first shape intact for the objects that use it.
void ObjectWriter::Add(WriteMember member, WriteValue value) {
    WriteNode& node = *_node;
    std::vector<WriteMember>& declared = node.shape->members;
    if (node.memberCount < declared.size() && declared[node.memberCount] == member) {
        ++node.memberCount;
    } else {
        // Members are appended only to a shape this writer made: a shared one that declares otherwise from
        // here on is copied up to here first.
        if (!_ownsShape || node.memberCount < declared.size()) {
            auto own = std::make_shared<WriteShape>(WriteShape{node.shape->className, node.shape->library, {}});
            own->members.reserve(node.memberCount + 1);
            own->members.assign(declared.begin(), declared.begin() + static_cast<std::ptrdiff_t>(node.memberCount));
            node.shape = own;
            // The copy becomes the forecast for the next object of this class, so a run of objects
            // with the new layout shares it again.
            RecentShapes::OfThisThread().Remember(own);
            _ownsShape = true;
        }
        // Goes through `node.shape` because `declared` may still refer to the members of the shape
        // just left, which could be gone by now.
        node.shape->members.push_back(std::move(member));
        ++node.memberCount;
    }
    // Done on both paths, so the values stay in step with `memberCount`.
    node.values.push_back(std::move(value));
}

void ObjectWriter::Bool(std::string name, bool value) {
    Add(Primitive(std::move(name), PrimitiveType::Boolean), value);
}

void ObjectWriter::Int32(std::string name, std::int32_t value) {
    Add(Primitive(std::move(name), PrimitiveType::Int32), value);
}

void ObjectWriter::Single(std::string name, float value) {
    Add(Primitive(std::move(name), PrimitiveType::Single), value);
}

void ObjectWriter::String(std::string name, const std::optional<std::string>& value) {
    WriteMember member{std::move(name), BinaryType::String, PrimitiveType::None, {}, {}};
    if (value) {
        Add(std::move(member), *value);
    } else {
        // Null is stored under the same declaration as a text, so objects with and without a value
        // can share a shape.
        Add(std::move(member), std::monostate{});
    }
}

void ObjectWriter::BorrowedString(std::string name, std::string_view value) {
    // Stores the view itself, without copying the text. The declaration equals the one String
    // makes, so the two calls can be exchanged without splitting the shape.
    Add(WriteMember{std::move(name), BinaryType::String, PrimitiveType::None, {}, {}}, value);
}

void ObjectWriter::StringList(std::string name, const std::optional<std::vector<std::string>>& value) {
    const std::string listClass = GenericName(kList, {QualifiedName(kStringClass, kPlatformLibrary)});
    WriteMember member = SystemClass(std::move(name), listClass);
    if (!value) {
        Add(std::move(member), std::monostate{});
        return;
    }
    WriteMember items{"_items", BinaryType::StringArray, PrimitiveType::None, {}, {}};
    if (value->empty()) {
        Add(std::move(member),
            ListNode(listClass, std::move(items), EmptyItems(WriteNode::Kind::StringArray, {}, {}), 0));
        return;
    }
    auto array = std::make_shared<WriteNode>();
    array->kind = WriteNode::Kind::StringArray;
    // The array gets its full capacity in nulls and the strings then overwrite the front: five
    // strings fill slots 0 to 4 of 8, and the last three stay null.
    array->values.assign(static_cast<std::size_t>(ListCapacity(value->size())), std::monostate{});
    for (std::size_t i = 0; i < value->size(); ++i) array->values[i] = (*value)[i];
    Add(std::move(member), ListNode(listClass, std::move(items), std::move(array), value->size()));
}

void ObjectWriter::ObjectList(std::string name, std::string_view elementClass, std::string_view elementLibrary,
                              const std::optional<std::vector<NodePtr>>& elements) {
    const std::string listClass = GenericName(kList, {QualifiedName(elementClass, elementLibrary)});
    WriteMember member = SystemClass(std::move(name), listClass);
    if (!elements) {
        Add(std::move(member), std::monostate{});
        return;
    }
    // Unlike the string list, whose array has a type of its own, this one is declared by element
    // class and library.
    WriteMember items = ClassMember("_items", std::string(elementClass) + "[]", elementLibrary);
    if (elements->empty()) {
        Add(std::move(member), ListNode(listClass, std::move(items),
                                        EmptyItems(WriteNode::Kind::ClassArray, elementClass, elementLibrary), 0));
        return;
    }
    auto array = std::make_shared<WriteNode>();
    array->kind = WriteNode::Kind::ClassArray;
    array->elementType = BinaryType::Class;
    array->elementTypeName = std::string(elementClass);
    array->elementLibrary = std::string(elementLibrary);
    array->values.assign(static_cast<std::size_t>(ListCapacity(elements->size())), std::monostate{});
    // The array refers to the caller's nodes and does not copy them.
    for (std::size_t i = 0; i < elements->size(); ++i) array->values[i] = (*elements)[i];
    Add(std::move(member), ListNode(listClass, std::move(items), std::move(array), elements->size()));
}

void ObjectWriter::EnumStringDictionary(
    std::string name, std::string_view enumClass, std::string_view enumLibrary,
    const std::optional<std::vector<std::pair<std::int32_t, std::string>>>& entries) {
    // The list and pair classes take their generic arguments in this order, key then value, and
    // both names are built from the same vector so that they agree.
    const std::vector<std::string> arguments = {QualifiedName(enumClass, enumLibrary),
                                                QualifiedName(kStringClass, kPlatformLibrary)};
    const std::string dictionaryClass = GenericName(kDictionary, arguments);
    WriteMember member = SystemClass(std::move(name), dictionaryClass);
    if (!entries) {
        Add(std::move(member), std::monostate{});
        return;
    }
    const std::string comparerClass = GenericName(kEnumComparer, {QualifiedName(enumClass, enumLibrary)});
    const std::string pairClass = GenericName(kKeyValuePair, arguments);

    std::vector<WriteMember> dictionaryMembers = {Primitive("Version", PrimitiveType::Int32),
                                                  SystemClass("Comparer", comparerClass),
                                                  Primitive("HashSize", PrimitiveType::Int32)};
    // The version equals the count, as if each entry had been inserted once. An empty dictionary
    // still gets its comparer, with version 0 and hash size 0; four entries give version 4 and
    // hash size 7.
    std::vector<WriteValue> dictionaryValues = {static_cast<std::int32_t>(entries->size()),
                                                NodePtr(ClassNode(comparerClass, {}, {}, {})),
                                                DictionaryHashSize(entries->size())};
    // An empty dictionary is declared with three members and no pairs array. ObjectView tells the
    // two layouts apart by that count.
    if (!entries->empty()) {
        auto pairs = std::make_shared<WriteNode>();
        pairs->kind = WriteNode::Kind::ClassArray;
        pairs->elementType = BinaryType::SystemClass;
        pairs->elementTypeName = pairClass;
        // Entries are written in the order given. Keys must be distinct, because ObjectView
        // refuses a dictionary that holds one twice.
        for (const auto& [key, text] : *entries) {
            std::shared_ptr<WriteNode> keyNode =
                ClassNode(std::string(enumClass), enumLibrary, {Primitive("value__", PrimitiveType::Int32)}, {key});
            // Enumeration values and pairs are value types, so both nodes are marked to be written
            // in place and not as separate referenced objects.
            keyNode->valueType = true;
            std::shared_ptr<WriteNode> pair =
                ClassNode(pairClass, {},
                          {ClassMember("key", std::string(enumClass), enumLibrary),
                           WriteMember{"value", BinaryType::String, PrimitiveType::None, {}, {}}},
                          {NodePtr(keyNode), text});
            pair->valueType = true;
            pairs->values.emplace_back(NodePtr(pair));
        }
        // The declaration and its value are appended together, after the three fixed members, to
        // keep both vectors parallel for ClassNode.
        dictionaryMembers.push_back(SystemClass("KeyValuePairs", pairClass + "[]"));
        dictionaryValues.emplace_back(NodePtr(pairs));
    }
    const std::shared_ptr<WriteNode> dictionary =
        ClassNode(dictionaryClass, {}, std::move(dictionaryMembers), std::move(dictionaryValues));
    Add(std::move(member), NodePtr(dictionary));
}

}  // namespace Tessel::Nrbf
