// NavGraphAffectedEdges: a road point's table of crossed edges, two crossing slots per edge.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "framework/navigation/nav_graph_position_set.h"

namespace Tessel {

// One entry per crossed edge, kept in ascending edge index. Each entry holds two edge parameters; −1 marks
// an empty slot. A single crossing sits in slot 1 (slot 0 stays −1); two crossings are ascending.
class NavGraphAffectedEdges final : public NavGraphPositionSet {
public:
    using Slots = std::array<float, 2>;

    NavGraphAffectedEdges() = default;
    explicit NavGraphAffectedEdges(const Engine::Object* holder) : _holder(holder) {}

    [[nodiscard]] std::size_t KeyCount() const override { return _entries.size(); }
    [[nodiscard]] std::int32_t KeyAt(std::size_t index) const override { return _entries[index].first; }
    [[nodiscard]] bool ContainsKey(std::int32_t edgeIndex) const override { return Find(edgeIndex) != nullptr; }
    // Empty for an edge that is not a key.
    [[nodiscard]] std::span<const float> PositionsOn(std::int32_t edgeIndex) const override;
    [[nodiscard]] const Engine::Object* Holder() const override { return _holder; }

    // The entry for `edgeIndex`, made as [−1, −1] (in key order) when missing.
    Slots& GetOrAdd(std::int32_t edgeIndex);
    [[nodiscard]] const Slots* Find(std::int32_t edgeIndex) const;
    [[nodiscard]] const std::vector<std::pair<std::int32_t, Slots>>& Entries() const { return _entries; }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

private:
    std::vector<std::pair<std::int32_t, Slots>> _entries;
    const Engine::Object* _holder = nullptr;
};

}  // namespace Tessel
