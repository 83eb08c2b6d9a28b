// NavGraphEdgePosition: a position set of one edge and one parameter (a unit standing on a road).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/navigation/nav_graph_position_set.h"

namespace Tessel {

// Its only key is `edgeIndex`; the value asked for any key is the one-element parameter array. An edge index
// of −1 (a unit that could not be placed) makes a set that the search never finds on the graph.
class NavGraphEdgePosition final : public NavGraphPositionSet {
public:
    NavGraphEdgePosition() = default;
    NavGraphEdgePosition(std::int32_t edgeIndex, float parameter) : edgeIndex(edgeIndex), parameters{parameter} {}

    [[nodiscard]] std::size_t KeyCount() const override { return 1; }
    [[nodiscard]] std::int32_t KeyAt(std::size_t /*index*/) const override { return edgeIndex; }
    [[nodiscard]] bool ContainsKey(std::int32_t key) const override { return key == edgeIndex; }
    [[nodiscard]] std::span<const float> PositionsOn(std::int32_t /*key*/) const override { return parameters; }

    std::int32_t edgeIndex = -1;
    std::array<float, 1> parameters{-1.0f};
};

}  // namespace Tessel
