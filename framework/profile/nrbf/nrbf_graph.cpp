// Graph: the id index of a file's objects.
#include "framework/profile/nrbf/nrbf_graph.h"

#include <utility>

namespace Tessel::Nrbf {

namespace {

constexpr std::size_t kFirstSlotCount = 64;

}  // namespace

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

const Object* Graph::Find(std::int32_t id) const {
    if (_slots.empty()) return nullptr;
    const std::uint32_t entry = _slots[SlotOf(id)];
    return entry == 0 ? nullptr : &_objects[entry - 1];
}

void Graph::Grow() {
    std::vector<std::uint32_t> slots(_slots.empty() ? kFirstSlotCount : 2 * _slots.size(), 0);
    _slots.swap(slots);
    for (std::size_t i = 0; i < _ids.size(); ++i) _slots[SlotOf(_ids[i])] = static_cast<std::uint32_t>(i + 1);
}

bool Graph::Add(std::int32_t id, Object&& object) {
    if (2 * (_objects.size() + 1) > _slots.size()) Grow();
    const std::size_t slot = SlotOf(id);
    if (_slots[slot] != 0) return false;
    _objects.push_back(std::move(object));
    _ids.push_back(id);
    _slots[slot] = static_cast<std::uint32_t>(_objects.size());
    return true;
}

const ClassInfo* Graph::Keep(std::unique_ptr<ClassInfo> info) {
    _classes.push_back(std::move(info));
    return _classes.back().get();
}

}  // namespace Tessel::Nrbf
