// Graph: the id index of a file's objects and their block storage.
#include "framework/profile/nrbf/nrbf_graph.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tessel::Nrbf {

namespace {

constexpr std::size_t kFirstSlotCount = 64;
constexpr std::size_t kFirstObjectBlock = 16;
constexpr std::size_t kLargestObjectBlock = 256;

}  // namespace

Graph::Graph(Graph&& other) noexcept { *this = std::move(other); }

Graph& Graph::operator=(Graph&& other) noexcept {
    if (this == &other) return *this;
    rootId = std::exchange(other.rootId, 0);
    _objectBlocks = std::exchange(other._objectBlocks, {});
    _lastBlockSize = std::exchange(other._lastBlockSize, 0);
    _lastBlockUsed = std::exchange(other._lastBlockUsed, 0);
    _blockStarts = std::exchange(other._blockStarts, {});
    _ids = std::exchange(other._ids, {});
    _slots = std::exchange(other._slots, {});
    _classes = std::exchange(other._classes, {});
    _values = std::move(other._values);
    _texts = std::move(other._texts);
    return *this;
}

// The slot count is a power of two; the id's bits are mixed so that ids in sequence and ids sharing low
// bits spread alike.
std::size_t Graph::SlotOf(std::int32_t id) const {
    std::uint64_t hash = static_cast<std::uint32_t>(id);
    hash ^= hash >> 16;
    hash *= 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;
    while (_slots[slot] != 0 && _ids[_slots[slot] - 1] != id) slot = (slot + 1) & mask;
    return slot;
}

// Blocks double in size, so the block of a position is found by a short search of their starts.
const Object& Graph::At(std::size_t position) const {
    const auto after = std::upper_bound(_blockStarts.begin(), _blockStarts.end(), position);
    const auto block = static_cast<std::size_t>(std::distance(_blockStarts.begin(), after)) - 1;
    return _objectBlocks[block][position - _blockStarts[block]];
}

const Object* Graph::Find(std::int32_t id) const {
    if (_slots.empty()) return nullptr;
    const std::uint32_t entry = _slots[SlotOf(id)];
    return entry == 0 ? nullptr : &At(entry - 1);
}

void Graph::Grow() {
    std::vector<std::uint32_t> slots(_slots.empty() ? kFirstSlotCount : 2 * _slots.size(), 0);
    _slots.swap(slots);
    for (std::size_t i = 0; i < _ids.size(); ++i) _slots[SlotOf(_ids[i])] = static_cast<std::uint32_t>(i + 1);
}

bool Graph::Add(std::int32_t id, Object&& object) {
    if (2 * (_ids.size() + 1) > _slots.size()) Grow();
    const std::size_t slot = SlotOf(id);
    if (_slots[slot] != 0) return false;
    if (_lastBlockUsed == _lastBlockSize) {
        _lastBlockSize = _lastBlockSize == 0 ? kFirstObjectBlock : std::min(2 * _lastBlockSize, kLargestObjectBlock);
        _objectBlocks.push_back(std::make_unique<Object[]>(_lastBlockSize));
        _blockStarts.push_back(_ids.size());
        _lastBlockUsed = 0;
    }
    _objectBlocks.back()[_lastBlockUsed++] = std::move(object);
    _ids.push_back(id);
    _slots[slot] = static_cast<std::uint32_t>(_ids.size());
    return true;
}

const ClassInfo* Graph::Keep(std::unique_ptr<ClassInfo> info) {
    _classes.push_back(std::move(info));
    return _classes.back().get();
}

}  // namespace Tessel::Nrbf
