// NavGraphEdge: the edge operations the road graph's intersection and path search are built from.
#include "framework/navigation/nav_graph_edge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tessel {

namespace {

// Keeps the blocker crossings of one road edge and answers the questions the path search asks
// about leaving, crossing and measuring it. AddObstacle and RemoveObstacle keep the list
// ascending, and GetClosestIntersectionFromEdge depends on that when it takes the front and back
// as the crossings nearest each vertex. A negative position stands for none, and the distance
// function turns it into the largest float.
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// How far (in edge parameter) a unit may pass a blocker's crossing when it leaves the edge.
constexpr float kLeaveTolerance = 0.2f;

}  // namespace

void NavGraphEdge::AddObstacle(std::span<const float> positions) {
    for (float position : positions) {
        // Negative values are unused slots. A NaN fails this test too, which keeps it out of the
        // sort.
        if (position >= 0.0f) _obstacles.push_back(position);
    }
    std::sort(_obstacles.begin(), _obstacles.end());
}

void NavGraphEdge::RemoveObstacle(std::span<const float> positions) {
    for (float position : positions) {
        if (!(position >= 0.0f)) continue;
        // Only the very floats that were added will match. If two blockers cross at 0.3 the list
        // holds it twice, and removing one blocker leaves the other's entry.
        auto it = std::find(_obstacles.begin(), _obstacles.end(), position);
        if (it != _obstacles.end()) _obstacles.erase(it);
    }
    std::sort(_obstacles.begin(), _obstacles.end());
}

std::int32_t NavGraphEdge::GetCommonVertex(const NavGraphEdge& other) const {
    if (_vertex1 == other._vertex1 || _vertex1 == other._vertex2) return _vertex1;
    if (_vertex2 == other._vertex1 || _vertex2 == other._vertex2) return _vertex2;
    return -1;
}

float NavGraphEdge::GetClosestIntersectionFromEdge(std::span<const float> sortedPositions, const NavGraphEdge& other,
                                                   bool ignoreObstacles) const {
    // When both vertices are shared, vertex 1 wins here and in GetIntersectionDistanceToEdge, so
    // position and distance refer to the same end.
    const bool towardsVertex1 = GetCommonVertex(other) == _vertex1;
    float candidate = -1.0f;
    if (towardsVertex1) {
        for (float position : sortedPositions) {
            if (position >= 0.0f) {
                candidate = position;
                break;
            }
        }
    } else if (!sortedPositions.empty()) {
        candidate = sortedPositions.back();
    }
    if (_obstacles.empty() || ignoreObstacles) return candidate;
    // The front is the lowest crossing, so if it does not block the way down to vertex 1, none
    // does. With a crossing at 0.5, leaving from 0.6 is allowed and from 0.8 gives -1.
    if (towardsVertex1) return candidate <= _obstacles.front() + kLeaveTolerance ? candidate : -1.0f;
    return candidate >= _obstacles.back() - kLeaveTolerance ? candidate : -1.0f;
}

void NavGraphEdge::GetClosestIntersections(std::span<const float> positions1, std::span<const float> positions2,
                                           float& position1, float& position2) const {
    position1 = -1.0f;
    position2 = -1.0f;
    float best = kMaxFloat;
    for (float p1 : positions1) {
        for (float p2 : positions2) {
            const float distance = std::fabs(p1 - p2);
            if (!(distance < best)) continue;
            // The comparisons are strict so that a crossing exactly at p1 or p2 does not block:
            // between 0.2 and 0.6, a crossing at 0.4 blocks and one at 0.6 does not.
            const bool blocked = std::any_of(_obstacles.begin(), _obstacles.end(),
                                             [p1, p2](float o) { return (p1 < o && o < p2) || (p2 < o && o < p1); });
            if (blocked) continue;
            best = distance;
            position1 = p1;
            position2 = p2;
        }
    }
}

float NavGraphEdge::GetIntersectionDistanceToEdge(float intersectionPosition, const NavGraphEdge& other) const {
    if (intersectionPosition < 0.0f) return kMaxFloat;
    if (GetCommonVertex(other) == _vertex1) return _length * intersectionPosition;
    // On an edge of length 10, position 0.3 is 3 from vertex 1 and 7 from vertex 2.
    return _length * (1.0f - intersectionPosition);
}

}  // namespace Tessel
