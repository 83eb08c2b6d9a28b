// Graph: the objects of one file as the reader found them, before they are bound to the saved classes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// Append-only storage for runs of T in blocks that double in size up to `Largest` elements (a longer run
// gets a block of its own): a small file costs a few allocations, and nothing kept ever moves.
template <class T, std::size_t First, std::size_t Largest>
class BlockStore {
public:
    BlockStore() = default;
    BlockStore(BlockStore&& other) noexcept { *this = std::move(other); }
    BlockStore& operator=(BlockStore&& other) noexcept {
        _blocks = std::exchange(other._blocks, {});
        _open = std::exchange(other._open, nullptr);
        _size = std::exchange(other._size, 0);
        _used = std::exchange(other._used, 0);
        return *this;
    }
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    ~BlockStore() = default;

    // A kept copy of `run`.
    std::span<const T> Keep(std::span<const T> run) {
        if (run.empty()) return {};
        if (_size - _used < run.size()) {
            const std::size_t next = _size == 0 ? First : std::min(2 * _size, Largest);
            if (run.size() > next) {
                _blocks.push_back(std::make_unique<T[]>(run.size()));
                std::copy(run.begin(), run.end(), _blocks.back().get());
                return {_blocks.back().get(), run.size()};
            }
            _blocks.push_back(std::make_unique<T[]>(next));
            _open = _blocks.back().get();
            _size = next;
            _used = 0;
        }
        T* at = _open + _used;
        std::copy(run.begin(), run.end(), at);
        _used += run.size();
        return {at, run.size()};
    }

private:
    std::vector<std::unique_ptr<T[]>> _blocks;
    T* _open = nullptr;
    std::size_t _size = 0;
    std::size_t _used = 0;
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    const ClassInfo* classInfo = nullptr;  // Class: owned by the graph
    std::span<const Value> values;         // Class: per member; Array: per element (kept by the graph)
    std::string_view text;                 // String (kept by the graph)
    std::string_view elementTypeName;      // Array of classes: the canonical element class (kept by the graph)
};

// The objects by id, and the class shapes and values they point to. Objects, shapes and values stay
// where they are as the graph grows and when it is moved.
class Graph {
public:
    Graph() = default;
    // A moved-from graph is empty.
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() = default;

    std::int32_t rootId = 0;

    // The object with `id`, or null.
    [[nodiscard]] const Object* Find(std::int32_t id) const;
    [[nodiscard]] std::size_t ObjectCount() const { return _ids.size(); }

    // Adds the object under `id`; false (and nothing added) when the id is taken.
    bool Add(std::int32_t id, Object&& object);
    // Keeps a class shape for the graph's objects to point to.
    const ClassInfo* Keep(std::unique_ptr<ClassInfo> info);
    // Keeps a copy of `values` for an object's `values` to view.
    [[nodiscard]] std::span<const Value> KeepValues(std::span<const Value> values) { return _values.Keep(values); }
    // Keeps a copy of `text` for a string object's `text` to view.
    [[nodiscard]] std::string_view KeepText(std::string_view text) {
        const std::span<const char> kept = _texts.Keep(std::span<const char>(text.data(), text.size()));
        return {kept.data(), kept.size()};
    }

private:
    [[nodiscard]] std::size_t SlotOf(std::int32_t id) const;
    void Grow();
    [[nodiscard]] const Object& At(std::size_t position) const;

    // Objects in the order they were added, in blocks that double in size up to a bound (so that none
    // moves and a small file costs a few allocations), with their ids; `_slots` is an open-addressing
    // index over them (0 for a free slot, else the object's position + 1), at most half full.
    std::vector<std::unique_ptr<Object[]>> _objectBlocks;
    std::size_t _lastBlockSize = 0;
    std::size_t _lastBlockUsed = 0;
    std::vector<std::size_t> _blockStarts;
    std::vector<std::int32_t> _ids;
    std::vector<std::uint32_t> _slots;
    std::vector<std::unique_ptr<ClassInfo>> _classes;
    // Member and element values of all objects, and the text of all strings.
    BlockStore<Value, 128, 2048> _values;
    BlockStore<char, 4096, 16384> _texts;
};

}  // namespace Tessel::Nrbf
