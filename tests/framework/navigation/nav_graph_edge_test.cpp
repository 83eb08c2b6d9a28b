// NavGraph::Edge: blocker lists, common vertices, leaving an edge past blockers, closest free pairs, distances.
#include "framework/navigation/nav_graph_edge.h"

#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/navigation/nav_graph.h"

namespace NavigationTest {
namespace {

using Tessel::NavGraphEdge;
using ::testing::ElementsAre;

// A missing result takes two forms on an edge: -1 where a position or vertex is asked for, and
// this largest float where a distance is asked for, so that it loses against any real distance.
constexpr float kMax = std::numeric_limits<float>::max();

// Init comes last, once the vertices and length are set, and leaves the edge without blockers. The
// default length is for tests in which distance plays no part.
NavGraphEdge MakeEdge(std::int32_t v1, std::int32_t v2, float length = 10.0f) {
    NavGraphEdge edge;
    edge._vertex1 = v1;
    edge._vertex2 = v2;
    edge._length = length;
    edge.Init();
    return edge;
}

TEST(NavGraphEdgeTest, IsTheGraphsEdgeRecord) {
    static_assert(std::is_same_v<Tessel::NavGraph::Edge, NavGraphEdge>);
    EXPECT_FALSE(MakeEdge(0, 1).HasObstacles());
}

TEST(NavGraphEdgeTest, ObstaclesKeepNonNegativeValuesSortedAndRemoveOneExactOccurrenceEach) {
    NavGraphEdge edge = MakeEdge(0, 1);
    // A negative value means no crossing and is dropped, while 0 is a real position at the first
    // vertex and stays. Equal values from separate blockers are kept twice, so that removing one
    // leaves the other in force.
    edge.AddObstacle(std::vector<float>{-1.0f, 0.7f});
    edge.AddObstacle(std::vector<float>{0.2f, 0.7f});
    edge.AddObstacle(std::vector<float>{0.0f, 0.5f});
    EXPECT_THAT(edge.Obstacles(), ElementsAre(0.0f, 0.2f, 0.5f, 0.7f, 0.7f));
    EXPECT_TRUE(edge.HasObstacles());

    // Takes away just one of the two 0.7 entries; the -1 was never stored and matches nothing.
    edge.RemoveObstacle(std::vector<float>{-1.0f, 0.7f});
    edge.RemoveObstacle(std::vector<float>{0.5000001f, 0.2f});  // near misses stay
    EXPECT_THAT(edge.Obstacles(), ElementsAre(0.0f, 0.5f, 0.7f));
    edge.Init();
    EXPECT_FALSE(edge.HasObstacles());
}

// The order of this edge's own vertices decides, not that of the other edge: (1, 2) against (2, 1)
// gives 1. Without a shared vertex the answer is -1.
TEST(NavGraphEdgeTest, CommonVertexPrefersThisEdgesFirstVertex) {
    struct Case {
        NavGraphEdge self, other;
        std::int32_t expected;
    };
    const Case cases[] = {
        {MakeEdge(1, 2), MakeEdge(2, 1), 1},  // both shared: vertex 1 first
        {MakeEdge(1, 2), MakeEdge(3, 1), 1}, {MakeEdge(1, 2), MakeEdge(2, 3), 2},
        {MakeEdge(1, 2), MakeEdge(3, 2), 2}, {MakeEdge(1, 2), MakeEdge(3, 4), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.self.GetCommonVertex(c.other), c.expected);
}

TEST(NavGraphEdgeTest, LeavingPositionTowardsEachVertexAndTheBlockerTolerance) {
    // The edge under test runs from vertex 5 to vertex 6, so the neighbour passed in chooses the
    // end through which it is left. Positions are fractions counted from vertex 5.
    const NavGraphEdge towardsVertex1 = MakeEdge(5, 0);  // neighbour through vertex 5
    const NavGraphEdge towardsVertex2 = MakeEdge(0, 6);  // neighbour through vertex 6
    struct Case {
        const char* name;
        std::vector<float> obstacles;
        std::vector<float> positions;
        const NavGraphEdge* other;
        bool ignore;
        float expected;
    };
    // Towards vertex 1 a blocker cuts the way when it lies more than 0.2 before the position: from
    // 0.5, a blocker at 0.1 cuts and one at 0.35 does not. Towards vertex 2 the largest blocker
    // decides: 0.9 is 0.4 past 0.5 and cuts, 0.6 is only 0.1 past it and does not.
    const Case cases[] = {
        {"vertex 1 takes the first position >= 0", {}, {-1.0f, 0.3f, 0.6f}, &towardsVertex1, false, 0.3f},
        {"vertex 1 with no position >= 0", {}, {-1.0f, -1.0f}, &towardsVertex1, false, -1.0f},
        {"vertex 2 takes the last position", {}, {0.3f, 0.6f}, &towardsVertex2, false, 0.6f},
        {"blocker nearer vertex 1 cuts the way", {0.1f}, {-1.0f, 0.5f}, &towardsVertex1, false, -1.0f},
        {"blocker within 0.2 beyond does not", {0.35f}, {0.5f}, &towardsVertex1, false, 0.5f},
        {"tolerance is inclusive towards vertex 1", {0.5f}, {0.7f}, &towardsVertex1, false, 0.7f},
        {"blocker nearer vertex 2 cuts the way", {0.2f, 0.9f}, {0.5f}, &towardsVertex2, false, -1.0f},
        {"only the largest blocker counts towards vertex 2", {0.2f, 0.6f}, {0.5f}, &towardsVertex2, false, 0.5f},
        {"blockers ignored", {0.1f}, {0.5f}, &towardsVertex1, true, 0.5f},
        {"blocker behind the unit", {0.9f}, {0.5f}, &towardsVertex1, false, 0.5f},
    };
    for (const Case& c : cases) {
        // A new edge for each case, because AddObstacle adds to the blockers already there.
        NavGraphEdge edge = MakeEdge(5, 6);
        edge.AddObstacle(c.obstacles);
        EXPECT_EQ(edge.GetClosestIntersectionFromEdge(c.positions, *c.other, c.ignore), c.expected) << c.name;
    }
}

TEST(NavGraphEdgeTest, ClosestPairSkipsPairsWithABlockerStrictlyBetween) {
    struct Case {
        const char* name;
        std::vector<float> obstacles;
        std::vector<float> first, second;
        float expected1, expected2;
    };
    // With a blocker at 0.85, the pairs ending at 0.9 are out, which leaves 0.8 to 0.5 (0.3 apart)
    // ahead of 0.1 to 0.5 (0.4 apart). Two -1 entries are 0 apart and so beat the real pair 0.2
    // and 0.3; the result then looks the same as when every pair is blocked.
    const Case cases[] = {
        {"nearest pair", {}, {0.1f, 0.8f}, {0.5f, 0.9f}, 0.8f, 0.9f},
        {"-1 pairs with -1 first", {}, {-1.0f, 0.2f}, {-1.0f, 0.3f}, -1.0f, -1.0f},
        {"blocker between the nearest pair", {0.85f}, {0.1f, 0.8f}, {0.5f, 0.9f}, 0.8f, 0.5f},
        {"blocker on a position is not between", {0.5f}, {0.4f}, {0.5f}, 0.4f, 0.5f},
        {"every pair blocked", {0.5f}, {0.1f}, {0.9f}, -1.0f, -1.0f},
        {"first of equal pairs wins", {}, {0.25f, 0.75f}, {0.5f}, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        NavGraphEdge edge = MakeEdge(0, 1);
        edge.AddObstacle(c.obstacles);
        // Starting from 0 rather than -1 shows that the method itself writes -1 when it finds no
        // free pair.
        float p1 = 0;
        float p2 = 0;
        edge.GetClosestIntersections(c.first, c.second, p1, p2);
        EXPECT_EQ(p1, c.expected1) << c.name;
        EXPECT_EQ(p2, c.expected2) << c.name;
    }
}

TEST(NavGraphEdgeTest, DistanceToTheSharedVertex) {
    const NavGraphEdge edge = MakeEdge(3, 4, 8.0f);
    // The shared vertex 3 is the first one, so the distance is 0.25 * 8 = 2; through vertex 4 it
    // is the rest, 0.75 * 8 = 6. A position of -1 must not be multiplied out, as it would give a
    // negative distance.
    EXPECT_EQ(edge.GetIntersectionDistanceToEdge(0.25f, MakeEdge(7, 3)), 2.0f);
    EXPECT_EQ(edge.GetIntersectionDistanceToEdge(0.25f, MakeEdge(4, 7)), 6.0f);
    EXPECT_EQ(edge.GetIntersectionDistanceToEdge(-1.0f, MakeEdge(7, 3)), kMax);
}

}  // namespace
}  // namespace NavigationTest
