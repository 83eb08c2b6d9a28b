// The production path search against the literal linear-scan search on seeded random road graphs: costs
// bit for bit, routes point for point, markers included.
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/support/literal_nav_search.h"
#include "framework/navigation/support/random_nav_graphs.h"
#include "framework/navigation/support/test_graph.h"

namespace NavigationTest {
namespace {

using Engine::Vec2;
using Tessel::NavGraphAffectedEdges;
using Tessel::NavGraphEdgePosition;
using Tessel::NavGraphNetwork;
using Tessel::NavGraphPathStack;
using Tessel::NavGraphPositionSet;

// What the random queries ran into, so that the generator is known to reach the interesting cases.
struct Coverage {
    int routes = 0;
    int noRoute = 0;
    int markers = 0;
    // Comes only from the check that start and end share an edge; a searched route has at least
    // two points, the end and the vertex its edge was entered through.
    int direct = 0;
    int longRoutes = 0;
};

// The ASSERTs return from this function only, so a caller has to test HasFatalFailure() before
// going on. The graph must be built first, because the production search runs through g.network.
void Compare(TestGraph& g, const Places& places, RandomGraphs& random, int queries, Coverage& coverage,
             const std::string& where) {
    // The reference reads the same edge array the network works on, so obstacles added or removed
    // through the network show up in both searches.
    LiteralNavSearch literal(g.vertices, g.edges);
    for (int q = 0; q < queries && places.Count() > 0; ++q) {
        const NavGraphPositionSet& start = places.At(static_cast<std::size_t>(random.Int(0, int(places.Count()) - 1)));
        const NavGraphPositionSet& end = places.At(static_cast<std::size_t>(random.Int(0, int(places.Count()) - 1)));
        const bool ignore = random.Chance(0.5f);
        NavGraphPathStack expectedStack;
        // The stale point shows whether the search empties the stack, also when it finds no route.
        NavGraphPathStack stack{{7, 7}};
        const float expected = literal.GetPath(start, end, &expectedStack, ignore);
        const float cost = g.network->GetPath(start, end, &stack, ignore);
        const float costOnly = g.network->GetPath(start, end, nullptr, ignore);
        // Bits rather than ==, so that −0.0 and 0.0 count as different and no rounding difference
        // passes.
        ASSERT_TRUE(SameBits(cost, expected)) << where << " query " << q << ": " << cost << " vs " << expected;
        ASSERT_TRUE(SameBits(costOnly, expected)) << where << " query " << q << " without a route";
        ASSERT_TRUE(SameBits(stack, expectedStack))
            << where << " query " << q << ": " << Describe(stack) << " vs " << Describe(expectedStack);
        if (cost == NavGraphNetwork::NoRoute) {
            ++coverage.noRoute;
            continue;
        }
        ++coverage.routes;
        if (stack.size() == 1) ++coverage.direct;
        if (stack.size() > 3) ++coverage.longRoutes;
        for (const Vec2& p : stack) coverage.markers += NavGraphNetwork::IsMarker(p) ? 1 : 0;
    }
}

TEST(NavGraphSearchPropertyTest, MatchesTheLiteralSearchOnRandomGraphs) {
    RandomGraphs random(20240611u);
    Coverage coverage;
    Engine::LogCapture quiet;  // random graphs may hold edges without length
    for (int graphIndex = 0; graphIndex < 3000; ++graphIndex) {
        TestGraph g;
        random.Fill(g);
        g.Build();
        Places places = RandomPlaces(random, g);
        const std::string where = "graph " + std::to_string(graphIndex);
        Compare(g, places, random, 10, coverage, where);
        if (HasFatalFailure()) return;
        // Lift one blocker and search again over the changed obstacle lists.
        for (std::size_t i = 0; i < places.points.size(); ++i) {
            if (!places.blocker[i]) continue;
            // The removal is given the place's table, so the table is cleared only afterwards. The
            // emptied place stays in the list, and later queries may still draw it as a start or
            // an end.
            g.network->RemoveObstacles(places.points[i]);
            places.points[i].Clear();
            Compare(g, places, random, 4, coverage, where + " after a blocker went");
            if (HasFatalFailure()) return;
            break;
        }
    }
    // Each graph has at least one unit, so a full run makes at least 30000 queries. These floors
    // fail the test if the generator stops reaching a kind of result, which matching costs alone
    // would not show.
    EXPECT_GT(coverage.routes, 1000);
    EXPECT_GT(coverage.noRoute, 100);
    EXPECT_GT(coverage.markers, 100);
    EXPECT_GT(coverage.direct, 100);
    EXPECT_GT(coverage.longRoutes, 100);
}

TEST(NavGraphSearchPropertyTest, MatchesTheLiteralSearchOnGridsWithBlockers) {
    RandomGraphs random(77u);
    Coverage coverage;
    for (int graphIndex = 0; graphIndex < 12; ++graphIndex) {
        TestGraph g;
        // With the default spacing of 10 the largest grid, 12 by 12 vertices, spans 0 to 110, the
        // range the places below are drawn from; on smaller grids they may fall outside.
        BuildGrid(g, random.Int(4, 12), random.Int(4, 12));
        if (random.Chance(0.5f)) {
            for (Tessel::NavGraphEdge& edge : g.edges) {
                // The reference lets a later neighbour of equal cost win, and roads of equal
                // length make ties common, so the order of these lists can decide the route.
                std::shuffle(edge._relatedEdges.begin(), edge._relatedEdges.end(), random.Engine());
            }
        }
        g.Build();
        Places places;
        for (int i = 0; i < 12; ++i) {
            places.AddPoint(g, {random.Float(0, 110), random.Float(0, 110)}, random.Float(1, 8), i % 2 == 0);
        }
        for (int i = 0; i < 4; ++i) places.AddAgent(g, {random.Float(0, 110), random.Float(0, 110)});
        Compare(g, places, random, 40, coverage, "grid " + std::to_string(graphIndex));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(coverage.routes, 100);
    EXPECT_GT(coverage.markers, 0);
}

}  // namespace
}  // namespace NavigationTest
