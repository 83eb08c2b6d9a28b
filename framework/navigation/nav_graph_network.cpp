// NavGraphNetwork: circle intersection, nearest-edge snapping and the path search of the road graph.
#include "framework/navigation/nav_graph_network.h"

#include <algorithm>
#include <bit>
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

// The crossings of the circle with the line through a and b, as up to two points: `count` 1 means the
// line touches the circle; with 2 the first point is the root taken with +√D. The line is written as
// y = k·x + m when it is at most 45° steep, and as x = k·y + m (the same equation with the axes swapped)
// when it is steeper: a slope above 1 would magnify the rounding of x in every y it gives, so that
// crossings of an almost vertical road fell outside the road's box and the road seemed missed.
struct LineCrossings {
    int count = 0;
    Engine::Vec2 first;
    Engine::Vec2 second;
};

// Crossings of the circle (c, r) with y = k·x + m, in (x, y).
LineCrossings CrossShallowLine(float k, float m, Engine::Vec2 c, float r) {
    LineCrossings out;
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

LineCrossings CrossLine(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, float r) {
    if (std::fabs(b.y - a.y) <= std::fabs(b.x - a.x)) {
        const float k = (b.y - a.y) / (b.x - a.x);
        return CrossShallowLine(k, a.y - a.x * k, c, r);
    }
    const float k = (b.x - a.x) / (b.y - a.y);
    LineCrossings out = CrossShallowLine(k, a.x - a.y * k, {c.y, c.x}, r);
    out.first = {out.first.y, out.first.x};
    out.second = {out.second.y, out.second.x};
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

    BuildLinks();
    SizeScratch();
}

void NavGraphNetwork::BuildLinks() {
    const std::size_t edgeCount = _edges.size();
    _walks.assign(edgeCount, EdgeWalk{0, 0, 0.0f, 0});
    _links.clear();
    for (std::size_t i = 0; i < edgeCount; ++i) {
        const NavGraphEdge& edge = _edges[i];
        EdgeWalk& walk = _walks[i];
        walk.linkBegin = static_cast<std::uint32_t>(_links.size());
        for (const std::int32_t n : edge._relatedEdges) {
            if (edge.GetCommonVertex(_edges[static_cast<std::size_t>(n)]) >= 0) _links.push_back(n);
        }
        walk.linkEnd = static_cast<std::uint32_t>(_links.size());
        walk.length = edge._length;
        walk.blocked = edge.HasObstacles() ? 1U : 0U;
    }
}

void NavGraphNetwork::SizeScratch() {
    _state.assign(_edges.size(), EdgeState{kMaxFloat, -1, 0, 0});
    _generation = 0;
    _heap.clear();
    _heap.reserve(_edges.size());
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
            _walks[static_cast<std::size_t>(i)].blocked = 1;
            if (onBlockerAdded) onBlockerAdded(i);
        }
    }
}

void NavGraphNetwork::RemoveObstacles(const NavGraphAffectedEdges& table) {
    for (const auto& [edgeIndex, slots] : table.Entries()) {
        if (!IsUsable(edgeIndex)) continue;
        NavGraphEdge& edge = _edges[static_cast<std::size_t>(edgeIndex)];
        edge.RemoveObstacle(slots);
        _walks[static_cast<std::size_t>(edgeIndex)].blocked = edge.HasObstacles() ? 1U : 0U;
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
    if (++_generation == 0) {
        for (EdgeState& state : _state) state.stamp = 0;
        _generation = 1;
    }
    _heap.clear();
}

namespace {

// Queue keys: the distance's bits made to order as unsigned integers (negative values flipped whole,
// others with the sign bit set) above the edge index, so that smaller keys are smaller distances and, on
// equal distances, lower indices. Negative zero is keyed as zero, which it equals.
std::uint64_t QueueKey(float distance, std::int32_t edge) {
    const auto bits = std::bit_cast<std::uint32_t>(distance + 0.0f);
    const std::uint32_t ordered = (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
    return (static_cast<std::uint64_t>(ordered) << 32) | static_cast<std::uint32_t>(edge);
}

float KeyDistance(std::uint64_t key) {
    const auto ordered = static_cast<std::uint32_t>(key >> 32);
    return std::bit_cast<float>((ordered & 0x80000000U) != 0 ? ordered & 0x7FFFFFFFU : ~ordered);
}

std::int32_t KeyEdge(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

constexpr std::uint32_t kMaxFloatBits = std::bit_cast<std::uint32_t>(kMaxFloat);

// The cost of entering edge n from edge c where a route leaves its start edge or arrives on an end edge:
// with `leaving` (the start set) the distance from c's leaving position to the shared vertex replaces
// `walkCost`; with `arriving` (the end set) the distance from the shared vertex to n's arrival position,
// stored in `arrival`, is added.
[[gnu::noinline]] float EndCost(const std::vector<NavGraphEdge>& edges, std::int32_t c, std::int32_t n,
                                const NavGraphPositionSet* leaving, const NavGraphPositionSet* arriving, float walkCost,
                                bool ignoreObstacles, float& arrival) {
    const NavGraphEdge& cur = edges[static_cast<std::size_t>(c)];
    const NavGraphEdge& next = edges[static_cast<std::size_t>(n)];
    float cost = walkCost;
    if (leaving != nullptr) {
        const float position = cur.GetClosestIntersectionFromEdge(leaving->PositionsOn(c), next, ignoreObstacles);
        cost = cur.GetIntersectionDistanceToEdge(position, next);
    }
    if (arriving != nullptr) {
        arrival = next.GetClosestIntersectionFromEdge(arriving->PositionsOn(n), cur, ignoreObstacles);
        cost += next.GetIntersectionDistanceToEdge(arrival, cur);
    }
    return cost;
}

// The queue is a 4-ary min-heap of keys: half the depth of a binary heap, and the smallest of four
// siblings is found without branches that depend on the keys.
void QueuePush(std::vector<std::uint64_t>& queue, std::uint64_t key) {
    std::size_t i = queue.size();
    queue.push_back(key);
    std::uint64_t* const heap = queue.data();
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (heap[parent] <= key) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = key;
}

std::uint64_t QueuePop(std::vector<std::uint64_t>& queue) {
    std::uint64_t* const heap = queue.data();
    const std::uint64_t top = heap[0];
    const std::uint64_t last = queue.back();
    queue.pop_back();
    const std::size_t size = queue.size();
    if (size == 0) return top;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = 4 * i + 1;
        if (first >= size) break;
        std::size_t smallest = first;
        std::uint64_t smallestKey = heap[first];
        const std::size_t end = first + 4 < size ? first + 4 : size;
        for (std::size_t c = first + 1; c < end; ++c) {
            const std::uint64_t k = heap[c];
            const bool less = k < smallestKey;
            smallestKey = less ? k : smallestKey;
            smallest = less ? c : smallest;
        }
        if (last <= smallestKey) break;
        heap[i] = smallestKey;
        i = smallest;
    }
    heap[i] = last;
    return top;
}

}  // namespace

bool NavGraphNetwork::CostsNeverFall(const NavGraphPositionSet& set) const {
    const std::size_t keys = set.KeyCount();
    for (std::size_t k = 0; k < keys; ++k) {
        const std::int32_t e = set.KeyAt(k);
        if (!IsUsable(e)) continue;
        for (const float position : set.PositionsOn(e)) {
            if (!(position <= 1.0f)) return false;
        }
    }
    return true;
}

float NavGraphNetwork::GetPath(const NavGraphPositionSet& start, const NavGraphPositionSet& end,
                               NavGraphPathStack* pathStack, bool ignoreObstacles, float bound) {
    if (pathStack != nullptr) pathStack->clear();
    // A bound of the largest float or more asks nothing of the result (the search is the unbounded one); a
    // not-a-number bound admits no cost.
    const bool bounded = !(bound >= kMaxFloat);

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
            const float cost = std::fabs(p1 - p2) * edge._length;
            if (bounded && !(cost < bound)) return kMaxFloat;
            if (pathStack != nullptr) pathStack->push_back(PointAt(e, p2));
            return cost;
        }
    }

    ResetSearch();
    for (std::size_t k = 0; k < startKeys; ++k) {
        const std::int32_t e = start.KeyAt(k);
        if (!IsUsable(e)) continue;
        EdgeState& state = Touch(e);
        state.distance = 0.0f;
        state.flags |= kStart;
        QueuePush(_heap, QueueKey(0.0f, e));
    }
    const std::size_t endKeys = end.KeyCount();
    for (std::size_t k = 0; k < endKeys; ++k) {
        const std::int32_t e = end.KeyAt(k);
        if (IsUsable(e)) Touch(e).flags |= kEnd;
    }

    const float obstacleCost = ignoreObstacles ? BlockerDistance : kMaxFloat;
    // Seeding the best cost with the caller's bound cuts every key and expansion at or above it. That
    // changes nothing below the bound as long as no step makes a route cheaper than the edge it comes from:
    // keys are then expanded in ascending order, every key up to the bound is pushed and expanded as in the
    // unbounded search, and an end edge cheaper than the bound is found in the same expansion, after which
    // both searches hold the same best cost. A position past 1 makes the distance to vertex 2 negative (a
    // step that lowers the cost), and so does one that is not a number (it compares false): such queries
    // search unbounded and the bound is applied to the result.
    const float seed = bounded && CostsNeverFall(start) && CostsNeverFall(end) ? bound : kMaxFloat;
    float cutoff = seed;
    float bestCost = seed;
    std::int32_t best = -1;
    Engine::Vec2 endPoint{0.0f, 0.0f};

    // Edges are expanded in the order of (distance, index) among those not yet visited whose distance is
    // within the bound. Stale keys (the edge was expanded, or its distance changed since) are passed over.
    // Edges still at the largest float are never expanded: no end edge can become best through them, so
    // the result does not depend on them.
    const std::int32_t* const links = _links.data();
    const EdgeWalk* const walks = _walks.data();
    EdgeState* const states = _state.data();
    const std::uint32_t generation = _generation;
    while (!_heap.empty()) {
        const std::uint64_t key = QueuePop(_heap);
        const std::int32_t c = KeyEdge(key);
        const float keyDistance = KeyDistance(key);
        EdgeState& current = states[c];
        if ((current.flags & kVisited) != 0 || current.distance != keyDistance) continue;
        if (!(keyDistance <= cutoff)) break;
        const EdgeWalk& walk = walks[c];
        const float stepCost = walk.blocked != 0 ? obstacleCost : walk.length;
        const bool isStart = (current.flags & kStart) != 0;
        const std::uint32_t linkEnd = walk.linkEnd;
        for (std::uint32_t l = walk.linkBegin; l < linkEnd; ++l) {
            const std::int32_t n = links[l];
            EdgeState& next = states[n];
            // An edge not yet met in this search holds the start values, whatever its element says.
            const std::uint32_t met = 0U - static_cast<std::uint32_t>(next.stamp == generation);
            const std::uint32_t flags = next.flags & met;
            if ((flags & (kVisited | kEnd)) == kVisited) continue;
            const float previous =
                std::bit_cast<float>((std::bit_cast<std::uint32_t>(next.distance) & met) | (kMaxFloatBits & ~met));
            const bool isEnd = (flags & kEnd) != 0;
            // The current edge's distance is read for every entry: an edge related to itself may have
            // changed it.
            const bool leaving = current.distance == 0.0f && isStart;
            float cost = current.distance + stepCost;
            float arrival = -1.0f;
            if (leaving || isEnd) [[unlikely]] {
                cost = EndCost(_edges, c, n, leaving ? &start : nullptr, isEnd ? &end : nullptr, cost, ignoreObstacles,
                               arrival);
            }
            if (!(cost <= previous) && !(isEnd && previous == 0.0f)) continue;
            next = EdgeState{cost, c, generation, flags};
            // An unvisited edge has a key for its distance since that was last changed, so an equal cost
            // needs none; nor does a cost above the best one, which no later bound admits.
            if ((flags & kVisited) == 0 && cost != previous && cost <= bestCost && cost < kMaxFloat) {
                QueuePush(_heap, QueueKey(cost, n));
            }
            if (isEnd && cost < bestCost) [[unlikely]] {
                best = n;
                bestCost = cost;
                if (arrival >= 0.0f) endPoint = PointAt(n, arrival);
            }
        }
        current.flags |= kVisited;
        cutoff = bestCost;
    }

    if (best < 0) return kMaxFloat;
    const float bestDistance = _state[static_cast<std::size_t>(best)].distance;
    if (!ignoreObstacles && bestDistance >= kMaxFloat) return kMaxFloat;
    // An end edge's distance may still rise after it became best (one that was at zero takes any cost).
    if (bounded && !(bestDistance < bound)) return kMaxFloat;
    if (pathStack == nullptr) return bestDistance;

    pathStack->push_back(endPoint);
    bool marked = bestDistance < BlockerDistance;
    std::int32_t e = best;
    for (std::int32_t steps = 0; steps < EdgeCount(); ++steps) {
        const EdgeState& state = _state[static_cast<std::size_t>(e)];
        if (ignoreObstacles && !marked && state.distance < BlockerDistance) {
            pathStack->push_back(MarkerPoint());
            marked = true;
        }
        const std::int32_t origin = state.origin;
        if (origin < 0) break;
        // The vertex through which the edge was entered from its origin.
        const std::int32_t vertex =
            _edges[static_cast<std::size_t>(origin)].GetCommonVertex(_edges[static_cast<std::size_t>(e)]);
        pathStack->push_back(_vertices[static_cast<std::size_t>(vertex)]);
        if ((_state[static_cast<std::size_t>(origin)].flags & kStart) != 0) break;
        e = origin;
    }
    return bestDistance;
}

}  // namespace Tessel
