// NavGraphPositionSet: a read-only map from road-graph edge index to candidate edge parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {
class Object;
}

namespace Tessel {

// The start and the end of a path search. Keys are edge indices; the value of a key is the list of edge
// parameters on that edge (0 at its first vertex, 1 at its second, −1 for an empty slot). The search asks
// for keys in order, tests keys, and asks for the positions of keys only.
class NavGraphPositionSet {
public:
    virtual ~NavGraphPositionSet() = default;

    [[nodiscard]] virtual std::size_t KeyCount() const = 0;
    [[nodiscard]] virtual std::int32_t KeyAt(std::size_t index) const = 0;
    [[nodiscard]] virtual bool ContainsKey(std::int32_t edgeIndex) const = 0;
    // The positions on `edgeIndex`, which must be a key (sets may answer for other keys as they like).
    [[nodiscard]] virtual std::span<const float> PositionsOn(std::int32_t edgeIndex) const = 0;
    // The scene object whose component holds this set, for holders that keep a set across frames (and must
    // notice when it is gone); null for free-standing sets, which their maker keeps alive.
    [[nodiscard]] virtual const Engine::Object* Holder() const { return nullptr; }
};

}  // namespace Tessel
