// NavGraphNetwork: circle intersection, nearest-edge snapping and the path search of the road graph.
#include "framework/navigation/nav_graph_network.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "framework/navigation/vector2_projection.h"
#include "framework/navigation/vector2_utils.h"

namespace Tessel {

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();
// |D| below the smallest positive float: the line touches the circle.
constexpr float kTouching = std::numeric_limits<float>::denorm_min();

bool InBox(Engine::Vec2 p, Engine::Vec2 a, Engine::Vec2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// The crossings of the circle with the line through a and b, as up to two points: the line equation
// y = k·x + m for ordinary edges, x = a.x for an exactly vertical one (whose slope is not a number).
// `count` 1 means the line touches the circle; with 2 the first point is the root taken with +√D.
struct LineCrossings {
    int count = 0;
    Engine::Vec2 first;
    Engine::Vec2 second;
};

LineCrossings CrossLine(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, float r) {
    LineCrossings out;
    if (a.x == b.x) {
        const float B = -2.0f * c.y;
        const float dx = a.x - c.x;
        const float C = c.y * c.y + dx * dx - r * r;
        const float D = B * B - 4.0f * C;
        if (D < 0.0f) return out;
        if (std::fabs(D) < kTouching) {
            out.count = 1;
            out.first = {a.x, B / -2.0f};
            return out;
        }
        const float s = std::sqrt(D);
        out.count = 2;
        out.first = {a.x, (s - B) / 2.0f};
        out.second = {a.x, (-B - s) / 2.0f};
        return out;
    }
    const float k = (b.y - a.y) / (b.x - a.x);
    const float m = a.y - a.x * k;
    const float A = k * k + 1.0f;
    const float B = 2.0f * k * m - 2.0f * c.x - 2.0f * k * c.y;
    const float C = c.x * c.x + (m - c.y) * (m - c.y) - r * r;
    const float D = B * B - 4.0f * A * C;
    if (D < 0.0f) return out;
    if (std::fabs(D) < kTouching) {
        const float x = B / (-2.0f * A);
        out.count = 1;
        out.first = {x, m + k * x};
        return out;
    }
    const float s = std::sqrt(D);
    const float x1 = (s - B) / (2.0f * A);
    const float x2 = (-B - s) / (2.0f * A);
    out.count = 2;
    out.first = {x1, m + k * x1};
    out.second = {x2, m + k * x2};
    return out;
}

}  // namespace

void NavGraphNetwork::Init(const Engine::LogContext* context) {
    const auto vertexCount = static_cast<std::int32_t>(_vertices.size());
    const std::size_t edgeCount = _edges.size();
    _usable.assign(edgeCount, 1);
    _usableCount = 0;
    for (std::size_t i = 0; i < edgeCount; ++i) {
        NavGraphEdge& edge = _edges[i];
        edge.Init();
        const bool vertex1Ok = edge._vertex1 >= 0 && edge._vertex1 < vertexCount;
        const bool vertex2Ok = edge._vertex2 >= 0 && edge._vertex2 < vertexCount;
        if (!vertex1Ok || !vertex2Ok) {
            Engine::Log::Error(Engine::Log::Format("NavGraph: edge {} names vertex {}, which does not exist; the edge "
                                                   "is left out",
                                                   i, vertex1Ok ? edge._vertex2 : edge._vertex1),
                               context);
            _usable[i] = 0;
            continue;
        }
        const Engine::Vec2 a = _vertices[static_cast<std::size_t>(edge._vertex1)];
        const Engine::Vec2 b = _vertices[static_cast<std::size_t>(edge._vertex2)];
        if (a == b || !(edge._length > 0.0f) || !std::isfinite(edge._length)) {
            Engine::Log::Error(Engine::Log::Format("NavGraph: edge {} has no length (length {}); the edge is left out",
                                                   i, edge._length),
                               context);
            _usable[i] = 0;
            continue;
        }
        ++_usableCount;
    }
    for (std::size_t i = 0; i < edgeCount; ++i) {
        std::vector<std::int32_t>& related = _edges[i]._relatedEdges;
        if (_usable[i] == 0) {
            related.clear();
            continue;
        }
        std::erase_if(related, [&](std::int32_t n) {
            if (IsUsable(n)) return false;
            Engine::Log::Error(Engine::Log::Format(
                                   "NavGraph: edge {} names related edge {}, which is not on the graph; dropped", i, n),
                               context);
            return true;
        });
    }
    if (_usableCount == 0) Engine::Log::Error("NavGraph: the graph has no edges; units cannot be placed", context);

    SizeScratch();
}

void NavGraphNetwork::SizeScratch() {
    const std::size_t edgeCount = _edges.size();
    _distances.assign(edgeCount, kMaxFloat);
    _edgeVisited.assign(edgeCount, 0);
    _edgeOrigin.assign(edgeCount, -1);
    _edgeOriginVertex.assign(edgeCount, -1);
    _stamp.assign(edgeCount, 0);
    _startStamp.assign(edgeCount, 0);
    _endStamp.assign(edgeCount, 0);
    _generation = 0;
    _heap.clear();
    _heap.reserve(edgeCount);
}

Engine::Vec2 NavGraphNetwork::PointAt(std::int32_t edgeIndex, float t) const {
    const NavGraphEdge& edge = _edges[static_cast<std::size_t>(edgeIndex)];
    const Engine::Vec2 a = _vertices[static_cast<std::size_t>(edge._vertex1)];
    const Engine::Vec2 b = _vertices[static_cast<std::size_t>(edge._vertex2)];
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void NavGraphNetwork::AddEdgeIntersectionsToPoint(NavGraphAffectedEdges& table, std::int32_t edgeIndex,
                                                  std::int32_t intersectionIndex, float position) {
    table.GetOrAdd(edgeIndex)[intersectionIndex == 0 ? 0 : 1] = position;
}

void NavGraphNetwork::IntersectCircle(Engine::Vec2 center, float radius, bool obstacle, NavGraphAffectedEdges& table,
                                      const std::function<void(std::int32_t)>& onBlockerAdded) {
    for (std::int32_t i = 0; i < EdgeCount(); ++i) {
        if (!IsUsable(i)) continue;
        NavGraphEdge& edge = _edges[static_cast<std::size_t>(i)];
        const Engine::Vec2 a = _vertices[static_cast<std::size_t>(edge._vertex1)];
        const Engine::Vec2 b = _vertices[static_cast<std::size_t>(edge._vertex2)];
        const LineCrossings crossings = CrossLine(a, b, center, radius);
        bool stored = false;
        if (crossings.count == 1) {
            if (InBox(crossings.first, a, b)) {
                AddEdgeIntersectionsToPoint(table, i, 1, Vector2Utils::InverseLerp(a, b, crossings.first));
                stored = true;
            }
        } else if (crossings.count == 2) {
            const bool firstCounts = InBox(crossings.first, a, b);
            if (firstCounts) {
                AddEdgeIntersectionsToPoint(table, i, 1, Vector2Utils::InverseLerp(a, b, crossings.first));
                stored = true;
            }
            if (InBox(crossings.second, a, b)) {
                AddEdgeIntersectionsToPoint(table, i, firstCounts ? 0 : 1,
                                            Vector2Utils::InverseLerp(a, b, crossings.second));
                if (firstCounts) {
                    NavGraphAffectedEdges::Slots& slots = table.GetOrAdd(i);
                    std::sort(slots.begin(), slots.end());
                }
                stored = true;
            }
        }
        if (stored && obstacle) {
            edge.AddObstacle(table.GetOrAdd(i));
            if (onBlockerAdded) onBlockerAdded(i);
        }
    }
}

void NavGraphNetwork::RemoveObstacles(const NavGraphAffectedEdges& table) {
    for (const auto& [edgeIndex, slots] : table.Entries()) {
        if (IsUsable(edgeIndex)) _edges[static_cast<std::size_t>(edgeIndex)].RemoveObstacle(slots);
    }
}

bool NavGraphNetwork::AddAgent(Engine::Vec2& position, std::int32_t& edgeIndex, float& edgePosition) const {
    edgeIndex = -1;
    edgePosition = -1.0f;
    float bestDistance = kMaxFloat;
    Engine::Vec2 bestPoint = position;
    for (std::int32_t i = 0; i < EdgeCount(); ++i) {
        if (!IsUsable(i)) continue;
        const NavGraphEdge& edge = _edges[static_cast<std::size_t>(i)];
        const Engine::Vec2 a = _vertices[static_cast<std::size_t>(edge._vertex1)];
        const Engine::Vec2 b = _vertices[static_cast<std::size_t>(edge._vertex2)];
        const Engine::Vec2 projection = Vector2Projection::ProjectOnLineSegment(position, a, b);
        const float distance = (position - projection).Length();
        if (edgeIndex < 0 || distance < bestDistance) {
            bestDistance = distance;
            edgeIndex = i;
            edgePosition = Vector2Utils::InverseLerp(a, b, projection);
            bestPoint = projection;
        }
    }
    if (edgeIndex < 0) return false;
    position = bestPoint;
    return true;
}

void NavGraphNetwork::ResetSearch() {
    if (_stamp.size() != _edges.size()) SizeScratch();
    if (++_generation == 0) {
        std::fill(_stamp.begin(), _stamp.end(), 0U);
        std::fill(_startStamp.begin(), _startStamp.end(), 0U);
        std::fill(_endStamp.begin(), _endStamp.end(), 0U);
        _generation = 1;
    }
    _heap.clear();
}

void NavGraphNetwork::Touch(std::size_t e) {
    if (_stamp[e] == _generation) return;
    _stamp[e] = _generation;
    _distances[e] = kMaxFloat;
    _edgeVisited[e] = 0;
    _edgeOrigin[e] = -1;
    _edgeOriginVertex[e] = -1;
}

namespace {

// Min-heap order on (distance, edge index): equal distances go to the lowest index.
struct HeapAfter {
    template <class E>
    bool operator()(const E& lhs, const E& rhs) const {
        return lhs.distance > rhs.distance || (lhs.distance == rhs.distance && lhs.edge > rhs.edge);
    }
};

}  // namespace

void NavGraphNetwork::Push(float distance, std::int32_t edge) {
    _heap.push_back({distance, edge});
    std::push_heap(_heap.begin(), _heap.end(), HeapAfter{});
}

NavGraphNetwork::HeapEntry NavGraphNetwork::Pop() {
    std::pop_heap(_heap.begin(), _heap.end(), HeapAfter{});
    const HeapEntry top = _heap.back();
    _heap.pop_back();
    return top;
}

float NavGraphNetwork::GetPath(const NavGraphPositionSet& start, const NavGraphPositionSet& end,
                               NavGraphPathStack* pathStack, bool ignoreObstacles) {
    if (pathStack != nullptr) pathStack->clear();

    // A route along one edge shared by both sets, when nothing blocks it; the first such edge decides.
    const std::size_t startKeys = start.KeyCount();
    for (std::size_t k = 0; k < startKeys; ++k) {
        const std::int32_t e = start.KeyAt(k);
        if (!IsUsable(e) || !end.ContainsKey(e)) continue;
        const NavGraphEdge& edge = _edges[static_cast<std::size_t>(e)];
        float p1 = -1.0f;
        float p2 = -1.0f;
        edge.GetClosestIntersections(start.PositionsOn(e), end.PositionsOn(e), p1, p2);
        if (p1 >= 0.0f && p2 >= 0.0f) {
            if (pathStack != nullptr) pathStack->push_back(PointAt(e, p2));
            return std::fabs(p1 - p2) * edge._length;
        }
    }

    ResetSearch();
    for (std::size_t k = 0; k < startKeys; ++k) {
        const std::int32_t e = start.KeyAt(k);
        if (!IsUsable(e)) continue;
        const auto i = static_cast<std::size_t>(e);
        Touch(i);
        _distances[i] = 0.0f;
        _startStamp[i] = _generation;
        Push(0.0f, e);
    }
    const std::size_t endKeys = end.KeyCount();
    for (std::size_t k = 0; k < endKeys; ++k) {
        const std::int32_t e = end.KeyAt(k);
        if (IsUsable(e)) _endStamp[static_cast<std::size_t>(e)] = _generation;
    }

    const float obstacleCost = ignoreObstacles ? BlockerDistance : kMaxFloat;
    float bound = kMaxFloat;
    float bestCost = kMaxFloat;
    std::int32_t best = -1;
    Engine::Vec2 endPoint{0.0f, 0.0f};

    // Edges are expanded in the order of (distance, index) among those not yet visited whose distance is
    // within the bound. Stale heap entries (the edge was expanded, or its distance changed since) are
    // passed over. Edges still at the largest float are never expanded: no end edge can become best
    // through them, so the result does not depend on them.
    while (!_heap.empty()) {
        const HeapEntry top = Pop();
        const auto c = static_cast<std::size_t>(top.edge);
        if (_edgeVisited[c] != 0 || _distances[c] != top.distance) continue;
        if (!(top.distance <= bound)) break;
        const NavGraphEdge& cur = _edges[c];
        const float curDistance = _distances[c];
        const bool leavesStart = curDistance == 0.0f && IsStart(top.edge);
        const float walkCost = curDistance + (cur.HasObstacles() ? obstacleCost : cur._length);
        for (const std::int32_t n : cur._relatedEdges) {
            const auto ni = static_cast<std::size_t>(n);
            Touch(ni);
            const bool isEnd = IsEnd(n);
            if (_edgeVisited[ni] != 0 && !isEnd) continue;
            const NavGraphEdge& next = _edges[ni];
            const std::int32_t v = cur.GetCommonVertex(next);
            if (v < 0) continue;
            float cost = walkCost;
            if (leavesStart) {
                const float position =
                    cur.GetClosestIntersectionFromEdge(start.PositionsOn(top.edge), next, ignoreObstacles);
                cost = cur.GetIntersectionDistanceToEdge(position, next);
            }
            float arrival = -1.0f;
            if (isEnd) {
                arrival = next.GetClosestIntersectionFromEdge(end.PositionsOn(n), cur, ignoreObstacles);
                cost += next.GetIntersectionDistanceToEdge(arrival, cur);
            }
            const bool stored = cost <= _distances[ni] || (isEnd && _distances[ni] == 0.0f);
            if (!stored) continue;
            _distances[ni] = cost;
            _edgeOrigin[ni] = top.edge;
            _edgeOriginVertex[ni] = v;
            if (_edgeVisited[ni] == 0 && cost < kMaxFloat) Push(cost, n);
            if (isEnd && cost < bestCost) {
                best = n;
                bestCost = cost;
                if (arrival >= 0.0f) endPoint = PointAt(n, arrival);
            }
        }
        _edgeVisited[c] = 1;
        bound = bestCost;
    }

    if (best < 0) return kMaxFloat;
    const float bestDistance = _distances[static_cast<std::size_t>(best)];
    if (!ignoreObstacles && bestDistance >= kMaxFloat) return kMaxFloat;
    if (pathStack == nullptr) return bestDistance;

    pathStack->push_back(endPoint);
    bool marked = bestDistance < BlockerDistance;
    std::int32_t e = best;
    for (std::int32_t steps = 0; steps < EdgeCount(); ++steps) {
        const auto i = static_cast<std::size_t>(e);
        if (ignoreObstacles && !marked && _distances[i] < BlockerDistance) {
            pathStack->push_back(MarkerPoint());
            marked = true;
        }
        const std::int32_t origin = _edgeOrigin[i];
        if (origin < 0) break;
        pathStack->push_back(_vertices[static_cast<std::size_t>(_edgeOriginVertex[i])]);
        if (IsStart(origin)) break;
        e = origin;
    }
    return bestDistance;
}

}  // namespace Tessel
