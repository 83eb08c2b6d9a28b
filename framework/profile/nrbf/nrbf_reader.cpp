// NrbfReader: the record parser, with every length and count checked before anything is allocated.
#include "framework/profile/nrbf/nrbf_reader.h"

#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Tessel::Nrbf {

namespace {

// Thrown inside the parser only; ReadGraph turns it into a failed Result.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns the input bytes into a Graph in one forward pass, with no backtracking. Run reads the
// header and then each top-level record; ReadObjectRecord and ReadReferenceValue call each other
// for records nested in members or elements. Class layouts and library names are remembered by id,
// so later records can refer back to them. Values collect in a scratch vector and pass to the
// graph when their record is complete. A broken rule throws through Fail, which abandons the whole
// parse.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const TypeAllowList& allowed, const Limits& limits)
        : _bytes(bytes), _allowed(allowed), _limits(limits) {}

    // Meant for one call per Parser: it consumes the read position and moves the graph out at the
    // end.
    Graph Run() {
        if (_bytes.size() > _limits.maxFileBytes) Fail("the file is larger than a profile can be");
        if (static_cast<RecordType>(ReadByte()) != RecordType::SerializedStreamHeader) {
            Fail("the file does not start with a serialization header");
        }
        // Only noted here, because the root's record comes later; the lookup after the loop checks
        // that it was really defined.
        _graph.rootId = ReadInt32();
        (void)ReadInt32();  // header id
        const std::int32_t major = ReadInt32();
        const std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0) Fail(fmt::format("unsupported format version {}.{}", major, minor));
        // Null and reference records are not accepted at this level: they reach the default case
        // of ReadObjectRecord and fail. The loop ends only at MessageEnd or by a throw, since
        // running out of bytes makes ReadByte fail.
        for (;;) {
            const auto type = static_cast<RecordType>(ReadByte());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            (void)ReadObjectRecord(type, 0);
        }
        if (_position != _bytes.size()) Fail("bytes follow the end of the message");
        if (_graph.Find(_graph.rootId) == nullptr) Fail("the root object is missing");
        // A member is not moved implicitly on return, so the move is spelled out to avoid copying
        // the graph.
        return std::move(_graph);
    }

    [[nodiscard]] std::size_t Position() const { return _position; }

private:
    // The offset is the read position at the time of the failure, so for a field that was read and
    // then refused it lies just after that field. Being noreturn, it lets the callers end a switch
    // without returning a value.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw ParseError(fmt::format("{} (at byte {})", reason, _position));
    }

    // Cannot wrap below zero, because the readers compare with it before they advance _position.
    // Any new reader must do the same.
    [[nodiscard]] std::size_t Left() const { return _bytes.size() - _position; }

    std::uint8_t ReadByte() {
        if (Left() < 1) Fail("the file ends too early");
        return _bytes[_position++];
    }

    std::int32_t ReadInt32() {
        if (Left() < 4) Fail("the file ends too early");
        std::uint32_t value = 0;
        // Assembles the bytes lowest first, whatever the byte order of the host: 2C 01 00 00 gives
        // 0x2C + (0x01 << 8) = 300.
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(_bytes[_position + i]) << (8 * i);
        _position += 4;
        return static_cast<std::int32_t>(value);
    }

    // Reinterprets the four bytes as a float without converting the number: 00 00 80 3F is read as
    // 0x3F800000, which is 1.0f.
    float ReadSingle() { return std::bit_cast<float>(ReadInt32()); }

    // A count or length: not negative and not more than `cap`.
    std::size_t ReadCount(std::size_t cap, const char* what) {
        const std::int32_t value = ReadInt32();
        // Tested before the cast to an unsigned type, where -1 would become the largest value and
        // be reported as too large instead.
        if (value < 0) Fail(fmt::format("negative {}", what));
        if (static_cast<std::size_t>(value) > cap) Fail(fmt::format("{} {} is too large", what, value));
        return static_cast<std::size_t>(value);
    }

    std::string ReadString() { return std::string(ReadStringView()); }

    // A length-prefixed string: 7-bit groups, at most five bytes, at most 2^31 - 1; a view of the bytes.
    std::string_view ReadStringView() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 cover the five permitted bytes; a continuation bit on the
            // fifth brings shift to 35 and ends here.
            if (shift > 28) Fail("malformed string length");
            const std::uint8_t part = ReadByte();
            // The low seven bits of each byte are added above those already read: AC 02 gives 0x2C
            // + (0x02 << 7) = 44 + 256 = 300.
            length |= static_cast<std::uint32_t>(part & 0x7Fu) << shift;
            if ((part & 0x80u) == 0) break;
        }
        if (length > 0x7FFFFFFFu) Fail("malformed string length");
        if (length > Left()) Fail("a string runs past the end of the file");
        if (length > _limits.maxStringBytes) Fail("a string is too long");
        // The view points into the input and is valid only as long as the caller's bytes;
        // ReadString makes a copy for callers that need their own.
        const std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return text;
    }

    void ReadLibrary() {
        const std::int32_t id = ReadInt32();
        std::string identity = ReadString();
        // Only the simple name is kept, and that is what CheckAllowed later compares. emplace
        // leaves an existing entry alone, so an id cannot be switched to another library halfway
        // through the file.
        if (!_libraries.emplace(id, LibrarySimpleName(identity)).second) Fail("a library id is defined twice");
    }

    // A library must be defined before the first record that names it. The returned reference
    // stays valid when more libraries are added, since unordered_map does not move its elements.
    const std::string& LibraryById(std::int32_t id) {
        const auto found = _libraries.find(id);
        if (found == _libraries.end()) Fail(fmt::format("unknown library id {}", id));
        return found->second;
    }

    // Callers pass an empty library for system classes, which carry no library id in the file.
    void CheckAllowed(const std::string& canonicalName, const std::string& library) {
        if (!_allowed.Allows(canonicalName, library)) {
            Fail(fmt::format("class \"{}\" is not one a profile file may hold", canonicalName));
        }
    }

    // A type added here also needs a case in ReadPrimitive, whose default fails.
    static bool IsAcceptedPrimitive(PrimitiveType type) {
        return type == PrimitiveType::Boolean || type == PrimitiveType::Int32 || type == PrimitiveType::Single;
    }

    PrimitiveType ReadPrimitiveType() {
        const auto type = static_cast<PrimitiveType>(ReadByte());
        if (!IsAcceptedPrimitive(type)) Fail(fmt::format("unsupported primitive type {}", static_cast<int>(type)));
        return type;
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean:
                return ReadByte() != 0;
            case PrimitiveType::Int32:
                return ReadInt32();
            case PrimitiveType::Single:
                return ReadSingle();
            default:
                Fail("unsupported primitive type");
        }
    }

    // Member names, types and their additional information, as class records declare them.
    std::unique_ptr<ClassInfo> ReadClassInfo(bool withTypes) {
        auto info = std::make_unique<ClassInfo>();
        info->name = CanonicalTypeName(ReadString());
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be honest: with 10 bytes left, 11 members are refused before the vector is resized.
        const std::size_t count = ReadCount(std::min(_limits.maxMembers, Left()), "member count");
        info->members.resize(count);
        for (MemberInfo& member : info->members) member.name = ReadString();
        if (!withTypes) return info;
        for (MemberInfo& member : info->members) {
            const auto type = static_cast<BinaryType>(ReadByte());
            if (static_cast<std::uint8_t>(type) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                Fail("unknown member type");
            }
            member.type = type;
        }
        // A third pass is needed because the file stores all names, then all types, then the extra
        // information for the types that have any. Merging the loops would read the fields out of
        // order.
        for (MemberInfo& member : info->members) {
            switch (member.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    member.primitive = ReadPrimitiveType();
                    break;
                case BinaryType::SystemClass:
                    member.typeName = CanonicalTypeName(ReadString());
                    // Declared member types are checked as well as the class itself, so a class
                    // outside the list is refused even if the member's value is null.
                    CheckAllowed(member.typeName, {});
                    break;
                case BinaryType::Class: {
                    member.typeName = CanonicalTypeName(ReadString());
                    CheckAllowed(member.typeName, LibraryById(ReadInt32()));
                    break;
                }
                default:
                    break;
            }
        }
        return info;
    }

    // Called once the record's values are complete, so nested objects enter the graph before the
    // object that holds them. Id 0 is refused here and in references alike.
    void Register(std::int32_t id, Object&& object) {
        if (id == 0) Fail("object id 0");
        if (_graph.ObjectCount() >= _limits.maxObjects) Fail("too many objects");
        if (!_graph.Add(id, std::move(object))) Fail(fmt::format("object id {} defined twice", id));
    }

    // One running total for the whole graph, covering class members, array elements and nulls. The
    // limit on a single array would not bound the sum, since a null run of five bytes can stand
    // for thousands of elements.
    void CountElements(std::size_t count) {
        _totalElements += count;
        if (_totalElements > _limits.maxTotalElements) Fail("too many values");
    }

    // Reads one object record (its type byte already read) and everything nested in it; returns its id.
    std::int32_t ReadObjectRecord(RecordType type, int depth) {
        // Top-level records have depth 0 and ReadReferenceValue adds one per nested record, so
        // this bounds the recursion and the number of scratch vectors. A depth equal to maxDepth
        // still passes.
        if (depth > _limits.maxDepth) Fail("records nest too deeply");
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = ReadInt32();
                const std::int32_t metadataId = ReadInt32();
                // Only records that declare their members add an entry, so the id must be that of
                // such a record, not of another ClassWithId object.
                const auto found = _metadata.find(metadataId);
                if (found == _metadata.end()) Fail(fmt::format("unknown class metadata id {}", metadataId));
                ReadClassValues(id, found->second, depth);
                return id;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const std::int32_t id = ReadInt32();
                std::unique_ptr<ClassInfo> read = ReadClassInfo(true);
                // The library id follows the member information in the file, so it can be read
                // only after ReadClassInfo returns. System classes have none and keep an empty
                // name.
                if (type == RecordType::ClassWithMembersAndTypes) read->libraryName = LibraryById(ReadInt32());
                CheckAllowed(read->name, read->libraryName);
                if (_metadata.contains(id)) Fail("class metadata id defined twice");
                const ClassInfo* info = _graph.Keep(std::move(read));
                // Recorded before the values are read, because a nested object of the same class
                // may already refer to this layout by id.
                _metadata.emplace(id, info);
                ReadClassValues(id, info, depth);
                return id;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = ReadInt32();
                Object object;
                object.kind = Object::Kind::String;
                object.text = _graph.KeepText(ReadStringView());
                Register(id, std::move(object));
                return id;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = ReadInt32();
                const std::size_t length = ReadCount(_limits.maxArrayLength, "array length");
                const PrimitiveType primitive = ReadPrimitiveType();
                // The smallest accepted primitive takes one byte, so this rejects impossible
                // lengths before reserving. Wider types are caught while reading: with 8 bytes
                // left, 8 Int32 values pass here and fail at the third.
                if (length > Left()) Fail("an array runs past the end of the file");
                CountElements(length);
                Object object;
                object.kind = Object::Kind::Array;
                std::vector<Value>& values = Scratch(depth);
                values.reserve(length);
                for (std::size_t i = 0; i < length; ++i) values.push_back(ReadPrimitive(primitive));
                object.values = _graph.KeepValues(values);
                Register(id, std::move(object));
                return id;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = ReadInt32();
                const std::size_t length = ReadCount(_limits.maxArrayLength, "array length");
                Object object;
                object.kind = Object::Kind::Array;
                ReadElements(object, length, depth);
                Register(id, std::move(object));
                return id;
            }
            default:
                Fail(fmt::format("unexpected record type {}", static_cast<int>(type)));
        }
    }

    void ReadClassValues(std::int32_t id, const ClassInfo* info, int depth) {
        CountElements(info->members.size());
        Object object;
        object.kind = Object::Kind::Class;
        object.classInfo = info;
        std::vector<Value>& values = Scratch(depth);
        values.reserve(info->members.size());
        for (const MemberInfo& member : info->members) {
            // Primitive members are stored bare, with no record type byte in front, so the
            // declared type alone decides how many bytes are read.
            if (member.type == BinaryType::Primitive) {
                values.push_back(ReadPrimitive(member.primitive));
            } else {
                // The null pointer makes null runs an error, since a run could not be matched to a
                // single member.
                values.push_back(ReadReferenceValue(depth, nullptr));
            }
        }
        object.values = _graph.KeepValues(values);
        Register(id, std::move(object));
    }

    std::int32_t ReadBinaryArray(int depth) {
        const std::int32_t id = ReadInt32();
        const auto arrayType = static_cast<BinaryArrayType>(ReadByte());
        if (arrayType != BinaryArrayType::Single) Fail("only single-dimension arrays are accepted");
        // With the rank fixed at 1, exactly one length follows.
        if (ReadInt32() != 1) Fail("only arrays of rank 1 are accepted");
        const std::size_t length = ReadCount(_limits.maxArrayLength, "array length");
        const auto elementType = static_cast<BinaryType>(ReadByte());
        Object object;
        object.kind = Object::Kind::Array;
        switch (elementType) {
            case BinaryType::Class: {
                const std::string name = CanonicalTypeName(ReadStringView());
                CheckAllowed(name, LibraryById(ReadInt32()));
                object.elementTypeName = _graph.KeepText(name);
                break;
            }
            case BinaryType::SystemClass: {
                const std::string name = CanonicalTypeName(ReadStringView());
                CheckAllowed(name, {});
                object.elementTypeName = _graph.KeepText(name);
                break;
            }
            // These element types carry no type name in the file, so nothing is read and
            // elementTypeName stays as it was.
            case BinaryType::String:
            case BinaryType::Object:
                break;
            default:
                Fail("unsupported array element type");
        }
        ReadElements(object, length, depth);
        Register(id, std::move(object));
        return id;
    }

    // Elements of an array of references: null runs count for several elements.
    void ReadElements(Object& object, std::size_t length, int depth) {
        std::vector<Value>& values = Scratch(depth);
        // A length above the bytes left is legal here because of null runs, so only the
        // reservation is capped: length 1000 with 6 bytes left reserves 6, and a single run may
        // still fill all 1000.
        values.reserve(std::min(length, Left()));
        while (values.size() < length) {
            std::size_t nulls = 0;
            Value value = ReadReferenceValue(depth, &nulls);
            // Zero means the record was not a null; a single ObjectNull reports 1 and takes the
            // run path below.
            if (nulls == 0) {
                CountElements(1);
                values.push_back(value);
                continue;
            }
            // The subtraction cannot wrap, as the loop condition keeps size below length. With
            // length 5 and 3 elements read, a run of 3 is refused because only 2 places remain.
            if (nulls > length - values.size()) Fail("a null run runs past the end of its array");
            CountElements(nulls);
            values.insert(values.end(), nulls, Value{});
        }
        object.values = _graph.KeepValues(values);
    }

    // The values being read for the one record open at `depth` (records nest only one per depth), empty
    // and kept between records so that its capacity is reused. A deque, so that opening a deeper one
    // moves none that is in use.
    std::vector<Value>& Scratch(int depth) {
        const auto level = static_cast<std::size_t>(depth);
        while (_scratch.size() <= level) _scratch.emplace_back();
        std::vector<Value>& values = _scratch[level];
        values.clear();
        return values;
    }

    // A value that is a record: null, a reference, a string, a nested object or a typed primitive. With
    // `nulls` (array elements) null runs are accepted and their length is stored there.
    Value ReadReferenceValue(int depth, std::size_t* nulls) {
        for (;;) {
            const auto type = static_cast<RecordType>(ReadByte());
            switch (type) {
                case RecordType::ObjectNull:
                    if (nulls != nullptr) *nulls = 1;
                    return Value{};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (nulls == nullptr) Fail("a null run outside an array");
                    const std::size_t count = type == RecordType::ObjectNullMultiple256
                                                  ? ReadByte()
                                                  : ReadCount(_limits.maxArrayLength, "null run");
                    // A count of 0 would look to ReadElements like an ordinary value and add an
                    // element that the file does not hold.
                    if (count == 0) Fail("an empty null run");
                    *nulls = count;
                    return Value{};
                }
                case RecordType::MemberReference: {
                    const std::int32_t id = ReadInt32();
                    if (id == 0) Fail("reference to object id 0");
                    return ObjectId{id};
                }
                case RecordType::MemberPrimitiveTyped:
                    return ReadPrimitive(ReadPrimitiveType());
                // A library definition may stand in front of any value but is not one itself, so
                // the loop goes on to the next record.
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                default:
                    // A nested object is stored in the graph and represented by its id, just like
                    // a MemberReference, so the two forms look the same to whoever reads the
                    // values.
                    return ObjectId{ReadObjectRecord(type, depth + 1)};
            }
        }
    }

    std::span<const std::uint8_t> _bytes;
    // Held by reference, as _bytes is a view: both must outlive the parser. The limits are copied.
    const TypeAllowList& _allowed;
    Limits _limits;
    std::size_t _position = 0;
    std::size_t _totalElements = 0;
    Graph _graph;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, const ClassInfo*> _metadata;
    std::deque<std::vector<Value>> _scratch;
};

}  // namespace

// A failure returns only the reason; the partly built graph is destroyed with the local parser.
Engine::Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const TypeAllowList& allowed,
                                const Limits& limits) {
    Parser parser(bytes, allowed, limits);
    try {
        return parser.Run();
    } catch (const ParseError& error) {
        return Engine::Failure{error.what()};
    } catch (const std::bad_alloc&) {
        return Engine::Failure{"out of memory while reading"};
    }
}

}  // namespace Tessel::Nrbf
