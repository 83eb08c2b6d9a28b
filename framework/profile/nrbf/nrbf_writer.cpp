// NrbfWriter: the serializer of write trees, byte for byte in the platform serializer's layout.
#include "framework/profile/nrbf/nrbf_writer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessel::Nrbf {

namespace {

// Ids by key in one open-addressing table (at most half full), so that a file's thousands of objects and
// strings cost no allocation each. An id of 0 marks a free slot; every id stored is positive.
template <class Key, class Hash>
class IdTable {
public:
    // The id slot for `key`: 0 when the key is new, and the caller then stores its id there before the
    // next call.
    std::int32_t& Slot(const Key& key) {
        if (2 * (_count + 1) > _slots.size()) Grow();
        const std::size_t mask = _slots.size() - 1;
        std::size_t i = Hash{}(key)&mask;
        while (_slots[i].second != 0 && !(_slots[i].first == key)) i = (i + 1) & mask;
        if (_slots[i].second == 0) {
            _slots[i].first = key;
            ++_count;
        }
        return _slots[i].second;
    }

private:
    void Grow() {
        std::vector<std::pair<Key, std::int32_t>> old(_slots.empty() ? 64 : 2 * _slots.size());
        old.swap(_slots);
        const std::size_t mask = _slots.size() - 1;
        for (const auto& [key, id] : old) {
            if (id == 0) continue;
            std::size_t i = Hash{}(key)&mask;
            while (_slots[i].second != 0) i = (i + 1) & mask;
            _slots[i] = {key, id};
        }
    }

    std::vector<std::pair<Key, std::int32_t>> _slots;
    std::size_t _count = 0;
};

// Node addresses are aligned, so their bits are mixed before the table takes the low ones.
struct NodeHash {
    std::size_t operator()(const WriteNode* node) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 29);
    }
};

class Serializer {
public:
    Engine::Bytes Run(const WriteNode& root) {
        _out.reserve(kFirstCapacity);
        const std::int32_t rootId = NextId();
        _previous = rootId;
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        WriteObject(root, rootId);
        while (!_queue.empty()) {
            const auto [node, id] = _queue.front();
            _queue.pop_front();
            WriteObject(*node, id);
        }
        Byte(RecordType::MessageEnd);
        return std::move(_out);
    }

private:
    std::int32_t NextId() { return ++_counter; }

    // The platform serializer spends an id on every lookup of an object it has met before, except when
    // it is the object it looked up last; doing the same keeps our ids equal to its ids.
    void Revisit(std::int32_t id) {
        if (id != _previous) ++_counter;
        _previous = id;
    }

    static constexpr std::size_t kFirstCapacity = 4096;

    void Byte(std::uint8_t value) { _out.push_back(value); }
    void Byte(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        const std::uint8_t little[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        Append(little, sizeof little);
    }
    void Append(const void* data, std::size_t size) {
        const std::size_t at = _out.size();
        _out.resize(at + size);
        std::memcpy(_out.data() + at, data, size);
    }
    void Single(float value) { Int32(std::bit_cast<std::int32_t>(value)); }
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7Fu;
            length >>= 7;
            if (length != 0) part |= 0x80u;
            _out.push_back(part);
        } while (length != 0);
        if (!text.empty()) Append(text.data(), text.size());
    }

    std::int32_t LibraryId(std::string_view identity) {
        // Objects of one class share their shape's text, so a repeated library is mostly the same view.
        if (identity.data() == _lastLibrary.data() && identity.size() == _lastLibrary.size() && _lastLibraryId != 0) {
            return _lastLibraryId;
        }
        const auto found = _libraries.find(identity);
        if (found != _libraries.end()) {
            _lastLibrary = identity;
            _lastLibraryId = found->second;
            return found->second;
        }
        const std::int32_t id = NextId();
        _libraries.emplace(identity, id);
        _previous = id;
        Byte(RecordType::BinaryLibrary);
        Int32(id);
        String(identity);
        return id;
    }

    // The libraries a class record names, written before the record starts.
    void EnsureLibraries(const WriteNode& node) {
        if (node.kind == WriteNode::Kind::Class) {
            if (!node.Library().empty()) (void)LibraryId(node.Library());
            for (const WriteMember& member : node.Members()) {
                if (member.type == BinaryType::Class) (void)LibraryId(member.library);
            }
        } else if (node.kind == WriteNode::Kind::ClassArray && node.elementType == BinaryType::Class) {
            (void)LibraryId(node.elementLibrary);
        }
    }

    // Class records of one shape (class, library and every member declaration) share their metadata.
    struct ShapeHash {
        std::size_t operator()(const WriteNode* node) const {
            const std::hash<std::string_view> text;
            std::size_t hash = text(node->ClassName()) ^ (text(node->Library()) << 1);
            for (const WriteMember& member : node->Members()) {
                hash = hash * 31 + text(member.name);
                hash = hash * 31 +
                       (static_cast<std::size_t>(member.type) << 8 | static_cast<std::size_t>(member.primitive));
            }
            return hash;
        }
    };
    struct SameShape {
        bool operator()(const WriteNode* lhs, const WriteNode* rhs) const {
            if (lhs->shape == rhs->shape && lhs->memberCount == rhs->memberCount) return true;
            if (lhs->ClassName() != rhs->ClassName() || lhs->Library() != rhs->Library()) return false;
            const std::span<const WriteMember> a = lhs->Members();
            const std::span<const WriteMember> b = rhs->Members();
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        }
    };

    // The metadata id of the node's shape, or 0 when the shape is new (it is then recorded under `id`).
    // Objects of one shape mostly come in runs (the elements of a list), so the last shape is tried first.
    std::int32_t KnownShape(const WriteNode& node, std::int32_t id) {
        if (_lastShape != nullptr && SameShape{}(_lastShape, &node)) return _lastShapeId;
        const auto [entry, added] = _metadata.emplace(&node, id);
        _lastShape = entry->first;
        _lastShapeId = entry->second;
        return added ? 0 : entry->second;
    }

    void WriteObject(const WriteNode& node, std::int32_t id) {
        switch (node.kind) {
            case WriteNode::Kind::Class:
                WriteClass(node, id);
                break;
            case WriteNode::Kind::StringArray:
                Byte(RecordType::ArraySingleString);
                Int32(id);
                Int32(static_cast<std::int32_t>(node.values.size()));
                WriteElements(node);
                break;
            case WriteNode::Kind::ClassArray:
                EnsureLibraries(node);
                Byte(RecordType::BinaryArray);
                Int32(id);
                Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
                Int32(1);
                Int32(static_cast<std::int32_t>(node.values.size()));
                Byte(node.elementType);
                String(node.elementTypeName);
                if (node.elementType == BinaryType::Class) Int32(LibraryId(node.elementLibrary));
                WriteElements(node);
                break;
        }
    }

    void WriteClass(const WriteNode& node, std::int32_t id) {
        EnsureLibraries(node);
        const std::span<const WriteMember> members = node.Members();
        if (const std::int32_t known = KnownShape(node, id); known != 0) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known);
        } else {
            Byte(node.Library().empty() ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(node.ClassName());
            Int32(static_cast<std::int32_t>(members.size()));
            for (const WriteMember& member : members) String(member.name);
            for (const WriteMember& member : members) Byte(member.type);
            for (const WriteMember& member : members) {
                switch (member.type) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        Byte(member.primitive);
                        break;
                    case BinaryType::SystemClass:
                        String(member.typeName);
                        break;
                    case BinaryType::Class:
                        String(member.typeName);
                        Int32(LibraryId(member.library));
                        break;
                    default:
                        break;
                }
            }
            if (!node.Library().empty()) Int32(LibraryId(node.Library()));
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            const WriteMember& member = members[i];
            const WriteValue& value = node.values[i];
            if (member.type == BinaryType::Primitive) {
                WritePrimitive(value);
            } else {
                WriteReference(value);
            }
        }
    }

    void WritePrimitive(const WriteValue& value) {
        if (const bool* flag = std::get_if<bool>(&value)) {
            Byte(static_cast<std::uint8_t>(*flag ? 1 : 0));
        } else if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
            Int32(*number);
        } else if (const float* real = std::get_if<float>(&value)) {
            Single(*real);
        } else {
            Int32(0);
        }
    }

    // A value in a member or element that holds a reference: null, a string or an object.
    void WriteReference(const WriteValue& value) {
        const std::string* owned = std::get_if<std::string>(&value);
        const std::string_view* borrowed = std::get_if<std::string_view>(&value);
        if (owned != nullptr || borrowed != nullptr) {
            const std::string_view text = owned != nullptr ? std::string_view(*owned) : *borrowed;
            std::int32_t& seen = _strings.Slot(text);
            if (seen != 0) {
                Revisit(seen);
                Byte(RecordType::MemberReference);
                Int32(seen);
                return;
            }
            const std::int32_t id = NextId();
            seen = id;
            _previous = id;
            Byte(RecordType::BinaryObjectString);
            Int32(id);
            String(text);
            return;
        }
        if (const NodePtr* node = std::get_if<NodePtr>(&value); node != nullptr && *node != nullptr) {
            if ((*node)->valueType) {
                WriteObject(**node, -NextId());
                return;
            }
            std::int32_t& known = _ids.Slot(node->get());
            const std::int32_t id = known != 0 ? known : NextId();
            if (known == 0) {
                known = id;
                _previous = id;
                _queue.emplace_back(node->get(), id);
            } else {
                Revisit(id);
            }
            Byte(RecordType::MemberReference);
            Int32(id);
            return;
        }
        Byte(RecordType::ObjectNull);
    }

    void WriteElements(const WriteNode& node) {
        std::size_t nulls = 0;
        auto flush = [&] {
            if (nulls == 1) {
                Byte(RecordType::ObjectNull);
            } else if (nulls > 1 && nulls < 256) {
                Byte(RecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(nulls));
            } else if (nulls >= 256) {
                Byte(RecordType::ObjectNullMultiple);
                Int32(static_cast<std::int32_t>(nulls));
            }
            nulls = 0;
        };
        for (const WriteValue& value : node.values) {
            const NodePtr* child = std::get_if<NodePtr>(&value);
            if (std::holds_alternative<std::monostate>(value) || (child != nullptr && *child == nullptr)) {
                ++nulls;
                continue;
            }
            flush();
            WriteReference(value);
        }
        flush();
    }

    Engine::Bytes _out;
    std::int32_t _counter = 0;
    // The id of the object, string or library met last (0 before the first).
    std::int32_t _previous = 0;
    std::deque<std::pair<const WriteNode*, std::int32_t>> _queue;
    IdTable<const WriteNode*, NodeHash> _ids;
    // Strings and library identities are keyed by views of the tree's own text, which outlives the run.
    IdTable<std::string_view, std::hash<std::string_view>> _strings;
    std::unordered_map<std::string_view, std::int32_t> _libraries;
    std::string_view _lastLibrary;
    std::int32_t _lastLibraryId = 0;
    std::unordered_map<const WriteNode*, std::int32_t, ShapeHash, SameShape> _metadata;
    const WriteNode* _lastShape = nullptr;
    std::int32_t _lastShapeId = 0;
};

}  // namespace

Engine::Bytes Serialize(const WriteNode& root) { return Serializer().Run(root); }

}  // namespace Tessel::Nrbf
