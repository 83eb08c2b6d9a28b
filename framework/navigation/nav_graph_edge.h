// NavGraphEdge (NavGraph::Edge): one authored road segment and its run-time blocker crossings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/asset/field.h"

namespace Tessel {

// Positions on an edge are edge parameters: 0 at vertex 1, 1 at vertex 2.
class NavGraphEdge {
public:
    static constexpr std::string_view kRecordName = "NavGraph.Edge";

    std::int32_t _vertex1 = 0;
    std::int32_t _vertex2 = 0;
    // The cost of walking the whole edge; authored as the distance between its vertices.
    float _length = 0.0f;
    // Edges that may be entered from this one; only those sharing a vertex with it are used.
    std::vector<std::int32_t> _relatedEdges;

    static void DeclareFields(Engine::Fields<NavGraphEdge>& f) {
        f.Add("_vertex1", &NavGraphEdge::_vertex1)
            .Add("_vertex2", &NavGraphEdge::_vertex2)
            .Add("_length", &NavGraphEdge::_length)
            .Add("_relatedEdges", &NavGraphEdge::_relatedEdges);
    }

    [[nodiscard]] std::int32_t Vertex1() const { return _vertex1; }
    [[nodiscard]] std::int32_t Vertex2() const { return _vertex2; }
    [[nodiscard]] float Length() const { return _length; }
    [[nodiscard]] const std::vector<std::int32_t>& RelatedEdges() const { return _relatedEdges; }
    [[nodiscard]] bool HasObstacles() const { return !_obstacles.empty(); }
    // Edge parameters at which blocker circles cross this edge, ascending.
    [[nodiscard]] const std::vector<float>& Obstacles() const { return _obstacles; }

    // Starts the run with no blocker crossings.
    void Init() { _obstacles.clear(); }
    // Adds every value ≥ 0 of a crossing array, then keeps the list ascending.
    void AddObstacle(std::span<const float> positions);
    // Removes one occurrence (exact equality) of every value ≥ 0 of a crossing array.
    void RemoveObstacle(std::span<const float> positions);

    // This edge's vertex 1 if it is either vertex of `other`, else its vertex 2 if it is, else −1.
    [[nodiscard]] std::int32_t GetCommonVertex(const NavGraphEdge& other) const;
    // The position from which to leave this edge towards `other` through their common vertex: towards
    // vertex 1 the first position ≥ 0, towards vertex 2 the last one. With obstacles respected, −1 when the
    // nearest blocker crossing lies more than 0.2 (edge parameter) on the near side of it.
    [[nodiscard]] float GetClosestIntersectionFromEdge(std::span<const float> sortedPositions,
                                                       const NavGraphEdge& other, bool ignoreObstacles) const;
    // The pair (one from each list, −1 values included) closest to each other with no blocker crossing
    // strictly between them; the earliest pair wins ties. Both −1 when there is none.
    void GetClosestIntersections(std::span<const float> positions1, std::span<const float> positions2, float& position1,
                                 float& position2) const;
    // The distance along this edge from `intersectionPosition` to the vertex shared with `other`; the
    // largest float when the position is negative.
    [[nodiscard]] float GetIntersectionDistanceToEdge(float intersectionPosition, const NavGraphEdge& other) const;

private:
    std::vector<float> _obstacles;
};

}  // namespace Tessel
