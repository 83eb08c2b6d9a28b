// NavGraphAffectedEdges: a road point's table of crossed edges.
#include "framework/navigation/nav_graph_affected_edges.h"

#include <algorithm>

namespace Tessel {

namespace {

// Keeps crossed edges in a vector sorted by edge index, so that a lookup is a binary search. Find
// and GetOrAdd share this helper, which gives the first entry not below the key: either the match
// or the place to insert.
template <class Entries>
auto LowerBound(Entries& entries, std::int32_t edgeIndex) {
    return std::lower_bound(entries.begin(), entries.end(), edgeIndex,
                            [](const auto& entry, std::int32_t key) { return entry.first < key; });
}

}  // namespace

std::span<const float> NavGraphAffectedEdges::PositionsOn(std::int32_t edgeIndex) const {
    const Slots* slots = Find(edgeIndex);
    if (slots == nullptr) return {};
    // Both slots are handed out, so callers can meet −1 for an empty one.
    return {slots->data(), slots->size()};
}

NavGraphAffectedEdges::Slots& NavGraphAffectedEdges::GetOrAdd(std::int32_t edgeIndex) {
    auto it = LowerBound(_entries, edgeIndex);
    // With keys 2 and 7, asking for 5 lands on 7 and inserts before it. An insert can move
    // entries, so references returned earlier must not be kept.
    if (it == _entries.end() || it->first != edgeIndex) it = _entries.insert(it, {edgeIndex, Slots{-1.0f, -1.0f}});
    return it->second;
}

const NavGraphAffectedEdges::Slots* NavGraphAffectedEdges::Find(std::int32_t edgeIndex) const {
    auto it = LowerBound(_entries, edgeIndex);
    if (it == _entries.end() || it->first != edgeIndex) return nullptr;
    return &it->second;
}

}  // namespace Tessel
