// ObjectView: member reads with shape checks, and the platform's list and dictionary layouts.
#include "framework/profile/nrbf/object_view.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "framework/profile/nrbf/type_names.h"

namespace Tessel::Nrbf {

namespace {

// Reads typed members out of one class object of a Graph and refuses data whose layout differs
// from what the caller expects. A read finds the member by name in the class declaration, compares
// its declared type and takes the value at the same index; object values go on through an id
// lookup in the graph and a class name check. List and dictionary reads open a second view on the
// collection object and apply the same checks to its internal members. Failure travels up as false
// or a null pointer with the message in `error`. A view holds bare pointers, so the graph must
// outlive it.
constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";

// Member and ResolveClass compare type names as plain strings, so an expected generic name is
// brought to its canonical form here before it is compared.
std::string Canonical(std::string_view genericClass, const std::vector<std::string>& arguments) {
    return CanonicalTypeName(GenericName(genericClass, arguments));
}

}  // namespace

std::optional<ObjectView> ObjectView::Root(const Graph& graph) {
    const Object* root = graph.Find(graph.rootId);
    // Strings and arrays are turned away because ClassName, ExpectMembers and FindMember follow
    // `classInfo` without a check. Whoever constructs a view directly has to keep the same rule.
    if (root == nullptr || root->kind != Object::Kind::Class) return std::nullopt;
    return ObjectView(graph, *root);
}

// Proves that two sets are equal in two steps: the loop shows that the declared members are
// distinct names from the list, and the count then shows that none is left out. `names` itself
// must hold no repeats. Against a list's three names, `_items`, `_size`, `_size` fails as a
// duplicate, while `_items`, `_size` fails because 2 is not 3.
bool ObjectView::ExpectMembers(std::initializer_list<std::string_view> names, std::string& error) const {
    const std::vector<MemberInfo>& members = _object->classInfo->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i].name;
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            error = fmt::format("{} has an unknown member \"{}\"", ClassName(), name);
            return false;
        }
        // The members before this one are distinct names of the list, so this scan is as short as the list.
        const auto earlier = members.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(members.begin(), earlier, [&name](const MemberInfo& other) { return other.name == name; })) {
            error = fmt::format("{} declares \"{}\" twice", ClassName(), name);
            return false;
        }
    }
    // Unknown and repeated members have already been refused, so a differing count can only mean
    // too few.
    if (members.size() != names.size()) {
        error = fmt::format("{} lacks members", ClassName());
        return false;
    }
    return true;
}

// Finds the first declaration of that name and leaves its position in `index`, which is also the
// position of its value in the object. On failure `index` equals the member count and must not be
// used.
const MemberInfo* ObjectView::FindMember(std::string_view name, std::size_t& index, std::string& error) const {
    const std::vector<MemberInfo>& members = _object->classInfo->members;
    for (index = 0; index < members.size(); ++index) {
        if (members[index].name == name) return &members[index];
    }
    error = fmt::format("{} has no member \"{}\"", ClassName(), name);
    return nullptr;
}

// A null pointer means failure, whereas a pointer to a monostate means that the member is present
// and null; callers test the two separately. The pointer leads into the graph's own values.
const Value* ObjectView::Member(std::string_view name, BinaryType type, std::string_view typeName,
                                std::string& error) const {
    std::size_t index = 0;
    const MemberInfo* member = FindMember(name, index, error);
    if (member == nullptr) return nullptr;
    // An empty `typeName` leaves the name unchecked. String passes none, and the dictionary read
    // passes none for its comparer, whose class it does not examine.
    if (member->type != type || (!typeName.empty() && member->typeName != typeName)) {
        error = fmt::format("member \"{}\" of {} has another type", name, ClassName());
        return nullptr;
    }
    // Declarations and values are separate vectors, so finding the name does not yet prove that a
    // value stands at its index.
    if (index >= _object->values.size()) {
        error = fmt::format("member \"{}\" of {} has no value", name, ClassName());
        return nullptr;
    }
    return &_object->values[index];
}

const Object* ObjectView::Resolve(const Value& value, std::string& error) const {
    const ObjectId* id = std::get_if<ObjectId>(&value);
    // A null value lands here too, since a monostate is not an ObjectId. Callers that accept null
    // have to test for it before they resolve.
    if (id == nullptr) {
        error = "a primitive where an object belongs";
        return nullptr;
    }
    const Object* object = _graph->Find(id->id);
    if (object == nullptr) error = fmt::format("reference to a missing object {}", id->id);
    return object;
}

const Object* ObjectView::ResolveClass(const Value& value, std::string_view className, std::string& error) const {
    const Object* object = Resolve(value, error);
    if (object == nullptr) return nullptr;
    // The kind is tested first because `classInfo` is needed for the name comparison that follows.
    if (object->kind != Object::Kind::Class || object->classInfo->name != className) {
        error = fmt::format("an object of another class where {} belongs", className);
        return nullptr;
    }
    return object;
}

bool ObjectView::Bool(std::string_view name, bool& out, std::string& error) const {
    std::size_t index = 0;
    const MemberInfo* member = FindMember(name, index, error);
    if (member == nullptr) return false;
    // The declared type and the stored alternative must both agree: get_if yields null for another
    // type, so an integer is refused and not converted. On failure `out` keeps its old content.
    // Int32 and Single work the same way.
    const bool* value = member->type == BinaryType::Primitive ? std::get_if<bool>(&_object->values[index]) : nullptr;
    if (value == nullptr) {
        error = fmt::format("member \"{}\" of {} is not a boolean", name, ClassName());
        return false;
    }
    out = *value;
    return true;
}

bool ObjectView::Int32(std::string_view name, std::int32_t& out, std::string& error) const {
    std::size_t index = 0;
    const MemberInfo* member = FindMember(name, index, error);
    if (member == nullptr) return false;
    const std::int32_t* value =
        member->type == BinaryType::Primitive ? std::get_if<std::int32_t>(&_object->values[index]) : nullptr;
    if (value == nullptr) {
        error = fmt::format("member \"{}\" of {} is not a 32-bit integer", name, ClassName());
        return false;
    }
    out = *value;
    return true;
}

bool ObjectView::Single(std::string_view name, float& out, std::string& error) const {
    std::size_t index = 0;
    const MemberInfo* member = FindMember(name, index, error);
    if (member == nullptr) return false;
    // A stored integer 1 fails here and does not read as 1.0.
    const float* value = member->type == BinaryType::Primitive ? std::get_if<float>(&_object->values[index]) : nullptr;
    if (value == nullptr) {
        error = fmt::format("member \"{}\" of {} is not a 32-bit float", name, ClassName());
        return false;
    }
    out = *value;
    return true;
}

bool ObjectView::String(std::string_view name, std::optional<std::string>& out, std::string& error) const {
    const Value* value = Member(name, BinaryType::String, {}, error);
    if (value == nullptr) return false;
    // A null string succeeds and empties `out`, which keeps it distinct from an empty string.
    if (std::holds_alternative<std::monostate>(*value)) {
        out.reset();
        return true;
    }
    const Object* text = Resolve(*value, error);
    if (text == nullptr) return false;
    if (text->kind != Object::Kind::String) {
        error = fmt::format("member \"{}\" of {} is not a string", name, ClassName());
        return false;
    }
    out = std::string(text->text);
    return true;
}

// Gathers pointers to the used slots of a list's backing array, leaving the type of the elements
// to the caller. `list` must already be known to be a class object, as it is after ResolveClass.
bool ObjectView::ListItems(const Object& list, std::string_view listName, std::vector<const Value*>& items,
                           std::string& error) const {
    const ObjectView view(*_graph, list);
    if (!view.ExpectMembers({"_items", "_size", "_version"}, error)) return false;
    std::int32_t size = 0;
    std::int32_t version = 0;
    // `_version` is read to check its type; its value is not used.
    if (!view.Int32("_size", size, error) || !view.Int32("_version", version, error)) return false;
    std::size_t index = 0;
    // The declared type of `_items` differs between string lists and object lists, so just the
    // name is looked up here and the array's kind is checked after resolving.
    if (view.FindMember("_items", index, error) == nullptr) return false;
    const Value& itemsValue = list.values[index];
    if (std::holds_alternative<std::monostate>(itemsValue)) {
        error = fmt::format("{} has no items array", listName);
        return false;
    }
    const Object* array = view.Resolve(itemsValue, error);
    if (array == nullptr) return false;
    // The array may be longer than `_size`, because a list keeps spare slots: size 5 with 8 slots
    // passes, size 9 with 8 slots fails. The sign is tested before the cast, which would turn -1
    // into a huge count.
    if (array->kind != Object::Kind::Array || size < 0 || static_cast<std::size_t>(size) > array->values.size()) {
        error = fmt::format("{} has a malformed items array", listName);
        return false;
    }
    items.clear();
    items.reserve(static_cast<std::size_t>(size));
    // Slots past `_size` are left out, so with 5 of 8 in use the caller sees slots 0 to 4.
    for (std::int32_t i = 0; i < size; ++i) items.push_back(&array->values[static_cast<std::size_t>(i)]);
    return true;
}

bool ObjectView::StringList(std::string_view name, std::optional<std::vector<std::string>>& out,
                            std::string& error) const {
    const std::string listClass = Canonical(kList, {QualifiedName("System.String", "mscorlib")});
    const Value* value = Member(name, BinaryType::SystemClass, listClass, error);
    if (value == nullptr) return false;
    if (std::holds_alternative<std::monostate>(*value)) {
        out.reset();
        return true;
    }
    const Object* list = ResolveClass(*value, listClass, error);
    std::vector<const Value*> items;
    // The null test has to come first, because ListItems takes the list by reference.
    if (list == nullptr || !ListItems(*list, name, items, error)) return false;
    std::vector<std::string> strings;
    strings.reserve(items.size());
    for (const Value* item : items) {
        if (std::holds_alternative<std::monostate>(*item)) {
            // Adding an empty string instead of skipping keeps later elements at their positions.
            strings.emplace_back();
            continue;
        }
        const Object* text = Resolve(*item, error);
        if (text == nullptr) return false;
        if (text->kind != Object::Kind::String) {
            error = fmt::format("list \"{}\" holds something other than strings", name);
            return false;
        }
        strings.emplace_back(text->text);
    }
    // Assigned after the whole list has been read, so a failure half way leaves `out` as it was.
    out = std::move(strings);
    return true;
}

bool ObjectView::ObjectList(std::string_view name, std::string_view elementClass, std::string_view elementLibrary,
                            const std::function<bool(const ObjectView&, std::string&)>& each, bool& isNull,
                            std::string& error) const {
    // `elementLibrary` matters only for this generic argument; the elements themselves are matched
    // by class name.
    const std::string listClass = Canonical(kList, {QualifiedName(elementClass, elementLibrary)});
    const Value* value = Member(name, BinaryType::SystemClass, listClass, error);
    if (value == nullptr) return false;
    // Set before the early return so that the caller can tell a null list from an empty one: both
    // succeed without a call to `each`.
    isNull = std::holds_alternative<std::monostate>(*value);
    if (isNull) return true;
    const Object* list = ResolveClass(*value, listClass, error);
    std::vector<const Value*> items;
    if (list == nullptr || !ListItems(*list, name, items, error)) return false;
    for (const Value* item : items) {
        if (std::holds_alternative<std::monostate>(*item)) continue;
        const Object* element = ResolveClass(*item, elementClass, error);
        // `each` runs as the elements are checked, so a bad third element fails the read after two
        // have been delivered, and the caller has to discard those. A false from `each` itself
        // also ends the read.
        if (element == nullptr || !each(ObjectView(*_graph, *element), error)) return false;
    }
    return true;
}

bool ObjectView::EnumStringDictionary(std::string_view name, std::string_view enumClass, std::string_view enumLibrary,
                                      std::optional<Entries>& out, std::string& error) const {
    const std::vector<std::string> arguments = {QualifiedName(enumClass, enumLibrary),
                                                QualifiedName("System.String", "mscorlib")};
    const std::string dictionaryClass = Canonical(kDictionary, arguments);
    const Value* value = Member(name, BinaryType::SystemClass, dictionaryClass, error);
    if (value == nullptr) return false;
    if (std::holds_alternative<std::monostate>(*value)) {
        out.reset();
        return true;
    }
    const Object* dictionaryObject = ResolveClass(*value, dictionaryClass, error);
    if (dictionaryObject == nullptr) return false;
    const ObjectView dictionary(*_graph, *dictionaryObject);
    // ObjectWriter leaves `KeyValuePairs` out of an empty dictionary, so the member count picks
    // the layout to expect. Four members must include the pairs; with another count the three
    // fixed names are required, so 2 or 5 members fail.
    const bool hasPairs = dictionaryObject->classInfo->members.size() == 4;
    const bool shaped = hasPairs ? dictionary.ExpectMembers({"Version", "Comparer", "HashSize", "KeyValuePairs"}, error)
                                 : dictionary.ExpectMembers({"Version", "Comparer", "HashSize"}, error);
    if (!shaped) return false;
    std::int32_t version = 0;
    std::int32_t hashSize = 0;
    if (!dictionary.Int32("Version", version, error) || !dictionary.Int32("HashSize", hashSize, error)) return false;
    // The comparer must be declared as a platform class, but its value is not followed, so a null
    // one passes.
    if (dictionary.Member("Comparer", BinaryType::SystemClass, {}, error) == nullptr) return false;
    Entries entries;
    if (hasPairs) {
        const std::string pairClass = Canonical(kKeyValuePair, arguments);
        const Value* pairsValue = dictionary.Member("KeyValuePairs", BinaryType::SystemClass, pairClass + "[]", error);
        if (pairsValue == nullptr) return false;
        // A null pairs array leaves `entries` empty, which gives the same result as a dictionary
        // saved without that member.
        if (!std::holds_alternative<std::monostate>(*pairsValue)) {
            const Object* pairs = Resolve(*pairsValue, error);
            if (pairs == nullptr) return false;
            if (pairs->kind != Object::Kind::Array) {
                error = fmt::format("dictionary \"{}\" has malformed entries", name);
                return false;
            }
            for (const Value& pairValue : pairs->values) {
                // Unlike a null list element, a null pair is not skipped: Resolve refuses it and
                // the read fails.
                const Object* pairObject = ResolveClass(pairValue, pairClass, error);
                if (pairObject == nullptr) return false;
                const ObjectView pair(*_graph, *pairObject);
                if (!pair.ExpectMembers({"key", "value"}, error)) return false;
                // The enumeration key is an object of its own, not a plain number, so it is
                // resolved like other objects and its number is then taken from `value__`.
                const Value* keyValue = pair.Member("key", BinaryType::Class, enumClass, error);
                if (keyValue == nullptr) return false;
                const Object* keyObject = ResolveClass(*keyValue, enumClass, error);
                if (keyObject == nullptr) return false;
                const ObjectView key(*_graph, *keyObject);
                std::int32_t number = 0;
                std::optional<std::string> text;
                if (!key.ExpectMembers({"value__"}, error) || !key.Int32("value__", number, error) ||
                    !pair.String("value", text, error)) {
                    return false;
                }
                // Entries stay in a vector to keep their saved order, so repeats are found by
                // scanning those read so far.
                const bool repeated = std::any_of(entries.begin(), entries.end(),
                                                  [number](const auto& entry) { return entry.first == number; });
                if (repeated) {
                    error = fmt::format("dictionary \"{}\" holds key {} twice", name, number);
                    return false;
                }
                entries.emplace_back(number, text.value_or(std::string()));
            }
        }
    }
    out = std::move(entries);
    return true;
}

}  // namespace Tessel::Nrbf
