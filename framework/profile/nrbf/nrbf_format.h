// Record, type and primitive codes of the binary object record format, and the reader's limits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessel::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the primitives the saved classes use are accepted; the others are named so that errors can say
// which one a file held.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// Bounds that keep a hostile file from costing more than a small multiple of its size.
struct Limits {
    std::size_t maxFileBytes = 64u * 1024u * 1024u;
    std::size_t maxObjects = 1u << 20;        // records with an object id
    std::size_t maxArrayLength = 1u << 20;    // elements of one array
    std::size_t maxTotalElements = 1u << 22;  // array elements and members over the whole file
    std::size_t maxMembers = 256;             // members of one class
    std::size_t maxStringBytes = 16u * 1024u * 1024u;
    int maxDepth = 32;  // records nested inside member or element values
};

}  // namespace Tessel::Nrbf
