// NrbfWriter: the serializer of write trees, byte for byte in the platform serializer's layout.
#include "framework/profile/nrbf/nrbf_writer.h"

#include <bit>
#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>

namespace Tessel::Nrbf {

namespace {

class Serializer {
public:
    Engine::Bytes Run(const WriteNode& root) {
        const std::int32_t rootId = NextId();
        _previous = &root;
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
    void Revisit(const void* key) {
        if (key != _previous) ++_counter;
        _previous = key;
    }

    void Byte(std::uint8_t value) { _out.push_back(value); }
    void Byte(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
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
        _out.insert(_out.end(), text.begin(), text.end());
    }

    std::int32_t LibraryId(const std::string& identity) {
        const auto found = _libraries.find(identity);
        if (found != _libraries.end()) return found->second;
        const std::int32_t id = NextId();
        _previous = &_libraries.emplace(identity, id).first->first;
        Byte(RecordType::BinaryLibrary);
        Int32(id);
        String(identity);
        return id;
    }

    // The libraries a class record names, written before the record starts.
    void EnsureLibraries(const WriteNode& node) {
        if (node.kind == WriteNode::Kind::Class) {
            if (!node.library.empty()) (void)LibraryId(node.library);
            for (const WriteMember& member : node.members) {
                if (member.type == BinaryType::Class) (void)LibraryId(member.library);
            }
        } else if (node.kind == WriteNode::Kind::ClassArray && node.elementType == BinaryType::Class) {
            (void)LibraryId(node.elementLibrary);
        }
    }

    static std::string ShapeKey(const WriteNode& node) {
        std::string key = node.className;
        key += '\n';
        key += node.library;
        for (const WriteMember& member : node.members) {
            key += '\n';
            key += member.name;
            key += static_cast<char>('0' + static_cast<int>(member.type));
            key += static_cast<char>('0' + static_cast<int>(member.primitive));
            key += member.typeName;
            key += '|';
            key += member.library;
        }
        return key;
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
        const std::string key = ShapeKey(node);
        const auto known = _metadata.find(key);
        if (known != _metadata.end()) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
        } else {
            _metadata.emplace(key, id);
            Byte(node.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(node.className);
            Int32(static_cast<std::int32_t>(node.members.size()));
            for (const WriteMember& member : node.members) String(member.name);
            for (const WriteMember& member : node.members) Byte(member.type);
            for (const WriteMember& member : node.members) {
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
            if (!node.library.empty()) Int32(LibraryId(node.library));
        }
        for (std::size_t i = 0; i < node.members.size(); ++i) {
            const WriteMember& member = node.members[i];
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
        if (const std::string* text = std::get_if<std::string>(&value)) {
            const auto seen = _strings.find(*text);
            if (seen != _strings.end()) {
                Revisit(&seen->first);
                Byte(RecordType::MemberReference);
                Int32(seen->second);
                return;
            }
            const std::int32_t id = NextId();
            _previous = &_strings.emplace(*text, id).first->first;
            Byte(RecordType::BinaryObjectString);
            Int32(id);
            String(*text);
            return;
        }
        if (const NodePtr* node = std::get_if<NodePtr>(&value); node != nullptr && *node != nullptr) {
            if ((*node)->valueType) {
                WriteObject(**node, -NextId());
                return;
            }
            auto [entry, inserted] = _ids.emplace(node->get(), 0);
            if (inserted) {
                entry->second = NextId();
                _previous = node->get();
                _queue.emplace_back(node->get(), entry->second);
            } else {
                Revisit(node->get());
            }
            Byte(RecordType::MemberReference);
            Int32(entry->second);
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
    const void* _previous = nullptr;
    std::deque<std::pair<const WriteNode*, std::int32_t>> _queue;
    std::unordered_map<const WriteNode*, std::int32_t> _ids;
    std::unordered_map<std::string, std::int32_t> _strings;
    std::unordered_map<std::string, std::int32_t> _libraries;
    std::unordered_map<std::string, std::int32_t> _metadata;
};

}  // namespace

Engine::Bytes Serialize(const WriteNode& root) { return Serializer().Run(root); }

}  // namespace Tessel::Nrbf
