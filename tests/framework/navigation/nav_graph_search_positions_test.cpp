// The production path search against the literal search for position sets holding parameters beyond the
// edge (negative, above 1, negative zero): costs that are negative or signed zeros must order and tie as
// the literal search orders them.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/support/literal_nav_search.h"
#include "framework/navigation/support/random_nav_graphs.h"
#include "framework/navigation/support/test_graph.h"

namespace NavigationTest {
namespace {

using Tessel::NavGraphAffectedEdges;
using Tessel::NavGraphPathStack;

TEST(NavGraphSearchPositionsTest, ParametersBeyondTheEdgeOrderAndTieLikeTheLiteralSearch) {
    std::mt19937 rng(4177u);
    int negativeCosts = 0;
    for (int graphIndex = 0; graphIndex < 40; ++graphIndex) {
        TestGraph g;
        // Equal road lengths make equal costs, and so ties broken by index, common.
        BuildGrid(g, 3 + graphIndex % 4, 3 + graphIndex % 3);
        g.Build();
        const auto edgeCount = static_cast<std::int32_t>(g.edges.size());
        std::vector<NavGraphAffectedEdges> blockers;
        if (graphIndex % 3 == 0) blockers.push_back(g.AddPoint({15, 10}, 3, true));
        LiteralNavSearch literal(g.vertices, g.edges);
        for (int q = 0; q < 200; ++q) {
            const bool ends = q % 4 < 2;
            const NavGraphAffectedEdges start =
                ends ? RandomTable(rng, edgeCount, kEnds) : RandomTable(rng, edgeCount, kParameters);
            const NavGraphAffectedEdges end =
                ends ? RandomTable(rng, edgeCount, kEnds) : RandomTable(rng, edgeCount, kParameters);
            const bool ignore = q % 2 == 0;
            NavGraphPathStack expectedStack;
            NavGraphPathStack stack;
            const float expected = literal.GetPath(start, end, &expectedStack, ignore);
            const float cost = g.network->GetPath(start, end, &stack, ignore);
            const std::string where = "graph " + std::to_string(graphIndex) + " query " + std::to_string(q);
            ASSERT_TRUE(SameBits(cost, expected)) << where << ": " << cost << " vs " << expected;
            ASSERT_TRUE(SameBits(g.network->GetPath(start, end, nullptr, ignore), expected)) << where;
            ASSERT_TRUE(SameBits(stack, expectedStack)) << where;
            if (expected < 0.0f || std::signbit(expected)) ++negativeCosts;
        }
    }
    // The generator must reach the cases this test is about.
    EXPECT_GT(negativeCosts, 10);
}

}  // namespace
}  // namespace NavigationTest
