// NavGraph: the level's road graph (scene singleton): authored vertices and edges, road points, units
// snapped to roads and path searches between position sets.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "framework/core/scene_singleton.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/nav_graph_position_set.h"

namespace Tessel {

class NavGraphPoint;

class NavGraph : public SceneSingleton<NavGraph> {
    VELORA_CLASS(NavGraph, SceneSingleton<NavGraph>)

public:
    using Edge = NavGraphEdge;
    static constexpr float BlockerDistance = NavGraphNetwork::BlockerDistance;

    std::vector<Engine::Vec2> _vertices;
    std::vector<Edge> _edges;

    static void DeclareFields(Engine::Fields<NavGraph>& f) {
        f.Add("_vertices", &NavGraph::_vertices).Add("_edges", &NavGraph::_edges);
    }

    NavGraph() = default;

    // Checks the authored graph (bad references are logged and left out) and sizes the search arrays.
    void Init() override;

    [[nodiscard]] const std::vector<Engine::Vec2>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<Edge>& Edges() const { return _edges; }
    [[nodiscard]] NavGraphNetwork& Network() { return _network; }
    [[nodiscard]] const NavGraphNetwork& Network() const { return _network; }

    // Intersects the point's circle with every edge and fills its table; for a blocker also cuts the crossed
    // edges, with one BlockersUpdated event per crossed edge.
    void AddPoint(NavGraphPoint& point);
    // Takes a blocker's cuts off its edges with one BlockersUpdated event in all; empties any point's table.
    void RemovePoint(NavGraphPoint& point);
    static void AddEdgeIntersectionsToPoint(NavGraphPoint& point, std::int32_t edgeIndex,
                                            std::int32_t intersectionIndex, float position);
    // Places a unit on the nearest edge; false (and edge −1) when the graph has no usable edge.
    bool AddAgent(Engine::Vec2& position, std::int32_t& edgeIndex, float& edgePosition) const {
        return _network.AddAgent(position, edgeIndex, edgePosition);
    }
    // A process-wide count of changes to any graph's searchable state: graphs set up, road points added to or
    // taken off a graph (their tables and a blocker's cuts). Equal counts mean equal answers of GetPath between
    // the same road points' tables.
    [[nodiscard]] static std::uint64_t Revision();
    // See NavGraphNetwork::GetPath.
    float GetPath(const NavGraphPositionSet& startEdges, const NavGraphPositionSet& endEdges,
                  NavGraphPathStack* pathStack, bool ignoreObstacles, float bound = NavGraphNetwork::NoRoute) {
        return _network.GetPath(startEdges, endEdges, pathStack, ignoreObstacles, bound);
    }

private:
    void DispatchBlockersUpdated();

    NavGraphNetwork _network{_vertices, _edges};
};

}  // namespace Tessel
