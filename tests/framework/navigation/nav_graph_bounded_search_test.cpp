// The bounded path search against the unbounded one on seeded random road graphs: below the bound the same
// cost and route bit for bit, otherwise no route; later unbounded searches are not disturbed.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/support/random_nav_graphs.h"
#include "framework/navigation/support/test_graph.h"

namespace NavigationTest {
namespace {

using Tessel::NavGraphAffectedEdges;
using Tessel::NavGraphEdgePosition;
using Tessel::NavGraphNetwork;
using Tessel::NavGraphPathStack;
using Tessel::NavGraphPositionSet;

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Which sides of the bound the queries fell on, so that the generators are known to reach both.
struct BoundCoverage {
    int below = 0;
    int atOrAbove = 0;
    int negativeCosts = 0;
};

// The bounds asked for around an unbounded cost: the cost itself and its float neighbours (the tie and
// the nearest values on either side), half and twice it, the ends of the range and values outside it.
std::vector<float> BoundsAround(float cost) {
    return {cost,
            std::nextafter(cost, kInfinity),
            std::nextafter(cost, -kInfinity),
            cost / 2.0f,
            cost * 2.0f,
            kMax,
            std::nextafter(kMax, 0.0f),
            0.0f,
            -0.0f,
            -1.0f,
            kInfinity,
            std::numeric_limits<float>::quiet_NaN()};
}

// Runs the query unbounded, then bounded by every bound around its cost (with and without a route, on a
// stack that holds stale points), then unbounded again.
void CheckQuery(NavGraphNetwork& network, const NavGraphPositionSet& start, const NavGraphPositionSet& end, bool ignore,
                BoundCoverage& coverage, const std::string& where) {
    NavGraphPathStack expectedStack;
    const float expected = network.GetPath(start, end, &expectedStack, ignore);
    if (expected < 0.0f) ++coverage.negativeCosts;
    for (const float bound : BoundsAround(expected)) {
        const std::string at = where + " bound " + std::to_string(bound) + " (cost " + std::to_string(expected) + ")";
        NavGraphPathStack stack{{7, 7}};
        const float cost = network.GetPath(start, end, &stack, ignore, bound);
        const float costOnly = network.GetPath(start, end, nullptr, ignore, bound);
        // The largest float (or more) asks nothing of the result: the answer is the unbounded one.
        if (expected < bound || bound >= kMax) {
            ++coverage.below;
            ASSERT_TRUE(SameBits(cost, expected)) << at << ": " << cost;
            ASSERT_TRUE(SameBits(costOnly, expected)) << at << " without a route: " << costOnly;
            ASSERT_TRUE(SameBits(stack, expectedStack))
                << at << ": " << Describe(stack) << " vs " << Describe(expectedStack);
        } else {
            ++coverage.atOrAbove;
            ASSERT_TRUE(SameBits(cost, kMax)) << at << ": " << cost;
            ASSERT_TRUE(SameBits(costOnly, kMax)) << at << " without a route: " << costOnly;
            ASSERT_TRUE(stack.empty()) << at << ": " << Describe(stack);
        }
    }
    NavGraphPathStack againStack;
    ASSERT_TRUE(SameBits(network.GetPath(start, end, &againStack, ignore), expected)) << where << " afterwards";
    ASSERT_TRUE(SameBits(againStack, expectedStack)) << where << " afterwards";
}

TEST(NavGraphBoundedSearchTest, AnswersLikeTheUnboundedSearchBelowTheBoundOnRandomGraphs) {
    RandomGraphs random(90210u);
    BoundCoverage coverage;
    Engine::LogCapture quiet;  // random graphs may hold edges without length
    for (int graphIndex = 0; graphIndex < 3000; ++graphIndex) {
        TestGraph g;
        random.Fill(g);
        g.Build();
        Places places = RandomPlaces(random, g);
        for (int q = 0; q < 6; ++q) {
            const NavGraphPositionSet& start =
                places.At(static_cast<std::size_t>(random.Int(0, int(places.Count()) - 1)));
            const NavGraphPositionSet& end =
                places.At(static_cast<std::size_t>(random.Int(0, int(places.Count()) - 1)));
            for (const bool ignore : {false, true}) {
                CheckQuery(*g.network, start, end, ignore, coverage,
                           "graph " + std::to_string(graphIndex) + " query " + std::to_string(q) +
                               (ignore ? " ignoring blockers" : ""));
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_GT(coverage.below, 10000);
    EXPECT_GT(coverage.atOrAbove, 10000);
}

TEST(NavGraphBoundedSearchTest, AnswersLikeTheUnboundedSearchBelowTheBoundForParametersBeyondTheEdge) {
    // Parameters past 1 make negative leaving and arrival costs, edge ends make costs of zero of either sign
    // and sets whose edges are both start and end; blockers cut some roads.
    std::mt19937 rng(5150u);
    BoundCoverage coverage;
    for (int graphIndex = 0; graphIndex < 40; ++graphIndex) {
        TestGraph g;
        BuildGrid(g, 3 + graphIndex % 4, 3 + graphIndex % 3);
        g.Build();
        const auto edgeCount = static_cast<std::int32_t>(g.edges.size());
        std::vector<NavGraphAffectedEdges> blockers;
        if (graphIndex % 3 == 0) blockers.push_back(g.AddPoint({15, 10}, 3, true));
        if (graphIndex % 5 == 1) blockers.push_back(g.AddPoint({10, 15}, 2, true));
        for (int q = 0; q < 100; ++q) {
            const bool ends = q % 4 < 2;
            const NavGraphAffectedEdges start =
                ends ? RandomTable(rng, edgeCount, kEnds) : RandomTable(rng, edgeCount, kParameters);
            const NavGraphAffectedEdges end =
                ends ? RandomTable(rng, edgeCount, kEnds) : RandomTable(rng, edgeCount, kParameters);
            for (const bool ignore : {false, true}) {
                CheckQuery(*g.network, start, end, ignore, coverage,
                           "grid " + std::to_string(graphIndex) + " query " + std::to_string(q) +
                               (ignore ? " ignoring blockers" : ""));
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_GT(coverage.below, 1000);
    EXPECT_GT(coverage.atOrAbove, 1000);
    EXPECT_GT(coverage.negativeCosts, 10);
}

}  // namespace
}  // namespace NavigationTest
