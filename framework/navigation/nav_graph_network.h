// NavGraphNetwork: the road graph's geometry and path search over authored vertices and edges, without
// scene objects or events (the scene's NavGraph wraps it; tools and tests use it directly).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/log_context.h"
#include "engine/math/vector.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_position_set.h"

namespace Tessel {

// A route written by GetPath, used as a stack: the next point to walk to is at the back.
using NavGraphPathStack = std::vector<Engine::Vec2>;

class NavGraphNetwork {
public:
    // The cost of crossing a blocked edge when blockers are ignored, and the threshold that places the
    // blocked-route marker in a written route.
    static constexpr float BlockerDistance = 1000.0f;
    // The cost of "no route".
    static constexpr float NoRoute = std::numeric_limits<float>::max();
    // The point written into a route (blockers ignored) just after the entry vertex of the first edge at
    // which the route's cost reaches BlockerDistance.
    [[nodiscard]] static constexpr Engine::Vec2 MarkerPoint() { return {NoRoute, NoRoute}; }
    [[nodiscard]] static bool IsMarker(Engine::Vec2 p) { return p.x == NoRoute && p.y == NoRoute; }

    // The network works on the caller's arrays, which must outlive it. After Init they keep their size and
    // the edges keep their vertices, lengths and related lists: Init copies those into the search's tables.
    // Only the blocker lists change at run time, through IntersectCircle and RemoveObstacles.
    NavGraphNetwork(std::vector<Engine::Vec2>& vertices, std::vector<NavGraphEdge>& edges)
        : _vertices(vertices), _edges(edges) {}
    NavGraphNetwork(const NavGraphNetwork&) = delete;
    NavGraphNetwork& operator=(const NavGraphNetwork&) = delete;

    // Checks the authored graph and prepares the run (until then no edge is usable): an edge naming a missing vertex,
    // with both ends at one place or without a positive length is left out (logged), as are related-edge entries naming
    // a missing or left-out edge; every edge's blocker list is emptied and the search arrays are sized.
    void Init(const Engine::LogContext* context = nullptr);

    [[nodiscard]] const std::vector<Engine::Vec2>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<NavGraphEdge>& Edges() const { return _edges; }
    [[nodiscard]] std::int32_t EdgeCount() const { return static_cast<std::int32_t>(_edges.size()); }
    // True for an edge of the graph that Init kept.
    [[nodiscard]] bool IsUsable(std::int32_t edgeIndex) const {
        return edgeIndex >= 0 && static_cast<std::size_t>(edgeIndex) < _usable.size() &&
               _usable[static_cast<std::size_t>(edgeIndex)] != 0;
    }
    [[nodiscard]] bool HasUsableEdge() const { return _usableCount > 0; }

    // The point at parameter `t` (clamped to [0, 1]) on a usable edge.
    [[nodiscard]] Engine::Vec2 PointAt(std::int32_t edgeIndex, float t) const;

    // Intersects the circle with every usable edge in index order and records the crossings in `table`
    // (which the caller has emptied). For a blocker each crossed edge also gets the crossings as obstacles,
    // and `onBlockerAdded(edge)` runs right after that edge is updated.
    void IntersectCircle(Engine::Vec2 center, float radius, bool obstacle, NavGraphAffectedEdges& table,
                         const std::function<void(std::int32_t)>& onBlockerAdded = {});
    // Takes a blocker's crossings off the edges of its table. The table is left as it is.
    void RemoveObstacles(const NavGraphAffectedEdges& table);
    // Creates the entry for the edge as [−1, −1] if missing, then stores `position` in slot
    // `intersectionIndex` (0 or 1).
    static void AddEdgeIntersectionsToPoint(NavGraphAffectedEdges& table, std::int32_t edgeIndex,
                                            std::int32_t intersectionIndex, float position);

    // The nearest usable edge to `position` (the first in index order on ties): its index, the parameter of
    // the nearest point on it, and `position` replaced by that point. With no usable edge: false, −1 and −1,
    // and `position` is left as it is.
    bool AddAgent(Engine::Vec2& position, std::int32_t& edgeIndex, float& edgePosition) const;

    // The cost of the cheapest route from any position of `start` to any position of `end`, NoRoute when
    // there is none. With `pathStack` the stack is cleared and receives the route: popped first is the
    // vertex where the route leaves its start edge, then the following vertices, last the end point (with
    // blockers ignored, the marker after the entry vertex of the edge where the cost reaches
    // BlockerDistance). Blocked edges are impassable, or cost BlockerDistance when `ignoreObstacles`.
    // Keys that are not usable edges are not on the graph and are passed over.
    // With a `bound` below the largest float only routes cheaper than it are asked for: when the cost is
    // below the bound, cost and route are exactly those of the unbounded search; otherwise the result is
    // NoRoute with an empty route, and the search stops as soon as nothing cheaper is possible. A bound that
    // is not a number admits no route.
    float GetPath(const NavGraphPositionSet& start, const NavGraphPositionSet& end, NavGraphPathStack* pathStack,
                  bool ignoreObstacles, float bound = NoRoute);

private:
    // One edge's search state. It is current only while `stamp` equals the search's generation; otherwise
    // the edge holds the start values (largest float, no origin, no flags), so a search clears nothing.
    struct EdgeState {
        float distance;
        std::int32_t origin;
        std::uint32_t stamp;
        std::uint32_t flags;
    };
    static constexpr std::uint32_t kVisited = 1;
    static constexpr std::uint32_t kStart = 2;
    static constexpr std::uint32_t kEnd = 4;

    // True when no position of the set's edges lies past 1 or is not a number: then leaving from or
    // arriving at the set never costs less than nothing, which the bounded search relies on.
    [[nodiscard]] bool CostsNeverFall(const NavGraphPositionSet& set) const;
    void BuildLinks();
    void SizeScratch();
    void ResetSearch();
    EdgeState& Touch(std::int32_t e) {
        EdgeState& state = _state[static_cast<std::size_t>(e)];
        if (state.stamp != _generation) state = EdgeState{NoRoute, -1, _generation, 0};
        return state;
    }

    std::vector<Engine::Vec2>& _vertices;
    std::vector<NavGraphEdge>& _edges;
    std::vector<std::uint8_t> _usable;
    std::int32_t _usableCount = 0;

    // What the search reads of an edge it expands: the related edges it can enter, in their authored
    // order, are _links[linkBegin] up to _links[linkEnd] (entries sharing no vertex with it are left out
    // at Init); its length; whether blockers cut it (kept with the edge's blocker list by this network).
    struct EdgeWalk {
        std::uint32_t linkBegin;
        std::uint32_t linkEnd;
        float length;
        std::uint32_t blocked;
    };
    std::vector<EdgeWalk> _walks;
    std::vector<std::int32_t> _links;

    // Search scratch, one element per edge, and the queue of (distance, edge) keys still to expand.
    std::vector<EdgeState> _state;
    std::uint32_t _generation = 0;
    std::vector<std::uint64_t> _heap;
};

}  // namespace Tessel
