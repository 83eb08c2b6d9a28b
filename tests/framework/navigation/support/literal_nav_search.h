// LiteralNavSearch: the road graph's path search written out step by step with a linear-scan selection,
// kept as the reference that the production search must match exactly (tests and benchmarks).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/vector.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/nav_graph_position_set.h"

namespace NavigationTest {

// Works on a graph whose every edge and related-edge entry is valid (as NavGraphNetwork::Init leaves it)
// and on position sets whose keys are edges of the graph.
class LiteralNavSearch {
public:
    // The two arrays must outlive this object, and the number of edges must not change, since the
    // working arrays are sized here once.
    LiteralNavSearch(const std::vector<Engine::Vec2>& vertices, const std::vector<Tessel::NavGraphEdge>& edges)
        : _vertices(vertices),
          _edges(edges),
          _distances(edges.size()),
          _edgeVisited(edges.size()),
          _edgeOrigin(edges.size()),
          _edgeOriginVertex(edges.size()) {}

    // Returns the cost, or the largest float when there is no route. The route is stored from the
    // end back towards the start, without the start point; pathStack may be null when only the
    // cost is wanted.
    float GetPath(const Tessel::NavGraphPositionSet& start, const Tessel::NavGraphPositionSet& end,
                  std::vector<Engine::Vec2>* pathStack, bool ignoreObstacles) {
        constexpr float kMax = std::numeric_limits<float>::max();
        constexpr float kBlocker = Tessel::NavGraphNetwork::BlockerDistance;
        const auto edgeCount = static_cast<std::int32_t>(_edges.size());

        // 1. Clear the stack.
        if (pathStack != nullptr) pathStack->clear();

        // 2. Same-edge check, in the order of the start set's keys.
        for (std::size_t k = 0; k < start.KeyCount(); ++k) {
            const std::int32_t e = start.KeyAt(k);
            if (!end.ContainsKey(e)) continue;
            float p1 = 0;
            float p2 = 0;
            Edge(e).GetClosestIntersections(start.PositionsOn(e), end.PositionsOn(e), p1, p2);
            // A negative parameter rejects this edge and the next shared one is tried. The first
            // accepted edge settles the query even if another would be cheaper: parameters 0.25
            // and 0.75 on an edge of length 10 cost 5.
            if (p1 >= 0 && p2 >= 0) {
                if (pathStack != nullptr) pathStack->push_back(PointAt(e, p2));
                return std::fabs(p1 - p2) * Edge(e).Length();
            }
        }

        // 3. Initialisation.
        for (std::int32_t e = 0; e < edgeCount; ++e) {
            _distances[At(e)] = kMax;
            _edgeVisited[At(e)] = false;
            _edgeOrigin[At(e)] = -1;
            _edgeOriginVertex[At(e)] = -1;
        }
        Engine::Vec2 endPoint{0, 0};
        for (std::size_t k = 0; k < start.KeyCount(); ++k) _distances[At(start.KeyAt(k))] = 0;
        // Crossing a blocked edge costs a finite kBlocker when obstacles are ignored. Otherwise it
        // costs kMax, which leaves a route through it no cost below the initial bestCost.
        const float obstacleCost = ignoreObstacles ? kBlocker : kMax;
        float bound = kMax;
        float bestCost = kMax;
        std::int32_t best = -1;

        for (;;) {
            // 4. Selection: smallest distance within the bound among the unvisited, lowest index on ties.
            std::int32_t cur = -1;
            for (std::int32_t e = 0; e < edgeCount; ++e) {
                // The negated comparison also passes over a NaN distance. While bound is still
                // kMax, edges not reached yet can be selected too; once a route is known, edges at
                // exactly its cost are still expanded.
                if (_edgeVisited[At(e)] || !(_distances[At(e)] <= bound)) continue;
                if (cur < 0 || _distances[At(e)] < _distances[At(cur)]) cur = e;
            }
            if (cur < 0) break;

            // 5. Expansion.
            const Tessel::NavGraphEdge& c = Edge(cur);
            for (const std::int32_t n : c.RelatedEdges()) {
                const bool isEnd = end.ContainsKey(n);
                // A visited end edge is looked at again because its cost depends on the side it is
                // entered from.
                if (_edgeVisited[At(n)] && !isEnd) continue;
                const std::int32_t v = c.GetCommonVertex(Edge(n));
                if (v < 0) continue;
                float cost = 0;
                // An edge's length is added on leaving it: if a start edge is left at cost 4, its
                // neighbour gets the distance 4, and if that one is 10 long, the next edge gets
                // 14. A start edge still at 0 is left from its own position instead.
                if (_distances[At(cur)] != 0 || !start.ContainsKey(cur)) {
                    cost = _distances[At(cur)] + (c.HasObstacles() ? obstacleCost : c.Length());
                } else {
                    const float position =
                        c.GetClosestIntersectionFromEdge(start.PositionsOn(cur), Edge(n), ignoreObstacles);
                    cost = c.GetIntersectionDistanceToEdge(position, Edge(n));
                }
                float arrival = -1;
                if (isEnd) {
                    arrival = Edge(n).GetClosestIntersectionFromEdge(end.PositionsOn(n), c, ignoreObstacles);
                    cost += Edge(n).GetIntersectionDistanceToEdge(arrival, c);
                }
                // Equal cost overwrites, so among ties the last one tried becomes the origin. An
                // end edge at 0, such as one that is also a start edge, takes any cost, because a
                // positive one would fail the first test.
                const bool stored = cost <= _distances[At(n)] || (isEnd && _distances[At(n)] == 0);
                if (stored) {
                    _distances[At(n)] = cost;
                    _edgeOrigin[At(n)] = cur;
                    _edgeOriginVertex[At(n)] = v;
                }
                if (isEnd && stored && cost < bestCost) {
                    best = n;
                    bestCost = cost;
                    if (arrival >= 0) endPoint = PointAt(n, arrival);
                }
            }
            _edgeVisited[At(cur)] = true;
            bound = bestCost;
        }

        // 7. Result.
        if (best < 0) return kMax;
        if (!ignoreObstacles && _distances[At(best)] >= kMax) return kMax;
        if (pathStack == nullptr) return _distances[At(best)];

        // 8. The route, walked back from the best end edge (at most one step per edge).
        pathStack->push_back(endPoint);
        bool flag = _distances[At(best)] < kBlocker;
        std::int32_t e = best;
        for (std::int32_t step = 0; step < edgeCount; ++step) {
            // Walking back over distances of about kBlocker + 14, kBlocker + 4 and 4, the marker
            // is placed at the edge with 4. That is the blocked edge, whose cost was added on
            // leaving it, so the marker lies between its two vertices. The flag keeps it to one
            // per route.
            if (ignoreObstacles && !flag && _distances[At(e)] < kBlocker) {
                pathStack->push_back(Tessel::NavGraphNetwork::MarkerPoint());
                flag = true;
            }
            if (_edgeOrigin[At(e)] < 0) break;
            pathStack->push_back(_vertices[At(_edgeOriginVertex[At(e)])]);
            if (start.ContainsKey(_edgeOrigin[At(e)])) break;
            e = _edgeOrigin[At(e)];
        }
        return _distances[At(best)];
    }

private:
    static std::size_t At(std::int32_t i) { return static_cast<std::size_t>(i); }
    [[nodiscard]] const Tessel::NavGraphEdge& Edge(std::int32_t i) const { return _edges[At(i)]; }
    [[nodiscard]] Engine::Vec2 PointAt(std::int32_t e, float t) const {
        const Engine::Vec2 a = _vertices[At(Edge(e).Vertex1())];
        const Engine::Vec2 b = _vertices[At(Edge(e).Vertex2())];
        // Parameters may lie outside 0 to 1; the clamp puts such a point on the nearer vertex, for
        // example 1.5 on vertex 2.
        const float clamped = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * clamped;
    }

    const std::vector<Engine::Vec2>& _vertices;
    const std::vector<Tessel::NavGraphEdge>& _edges;
    std::vector<float> _distances;
    std::vector<bool> _edgeVisited;
    std::vector<std::int32_t> _edgeOrigin;
    std::vector<std::int32_t> _edgeOriginVertex;
};

}  // namespace NavigationTest
