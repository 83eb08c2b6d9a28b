// NavGraphNetwork: circle intersection, snapping to the nearest road, the path search's routes and costs,
// and how bad authored graphs are taken.
#include "framework/navigation/nav_graph_network.h"

#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/support/literal_nav_search.h"
#include "framework/navigation/support/test_graph.h"

namespace NavigationTest {
namespace {

using Engine::Vec2;
using Tessel::NavGraphAffectedEdges;
using Tessel::NavGraphEdgePosition;
using Tessel::NavGraphNetwork;
using Tessel::NavGraphPathStack;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kMax = std::numeric_limits<float>::max();
const Vec2 kMarker = NavGraphNetwork::MarkerPoint();

// The route in walking order (the stack popped from the top).
std::vector<Vec2> Walk(const NavGraphPathStack& stack) { return {stack.rbegin(), stack.rend()}; }

// v0 (0,0) — e0 — v1 (10,0) — e1 — v2 (20,0) — e2 — v3 (30,0) [— e3 — v4 (40,0)]
void BuildLine(TestGraph& g, int edgeCount = 3) {
    for (int i = 0; i <= edgeCount; ++i) g.AddVertex({10.0f * static_cast<float>(i), 0});
    for (int i = 0; i < edgeCount; ++i) g.AddEdge(i, i + 1);
    g.LinkAll();
    g.Build();
}

// A square loop: e0 (0,0)-(10,0), e1 (10,0)-(10,10), e2 (10,10)-(0,10), e3 (0,10)-(0,0).
void BuildSquare(TestGraph& g) {
    g.AddVertex({0, 0});
    g.AddVertex({10, 0});
    g.AddVertex({10, 10});
    g.AddVertex({0, 10});
    for (int i = 0; i < 4; ++i) g.AddEdge(i, (i + 1) % 4);
    g.LinkAll();
    g.Build();
}

NavGraphAffectedEdges Table(std::initializer_list<std::pair<std::int32_t, NavGraphAffectedEdges::Slots>> entries) {
    NavGraphAffectedEdges table;
    for (const auto& [edge, slots] : entries) table.GetOrAdd(edge) = slots;
    return table;
}

// Runs the production search and the literal one and expects the same answer before returning it.
float Search(TestGraph& g, const Tessel::NavGraphPositionSet& start, const Tessel::NavGraphPositionSet& end,
             NavGraphPathStack* stack, bool ignore) {
    NavGraphPathStack literalStack;
    LiteralNavSearch literal(g.vertices, g.edges);
    const float expected = literal.GetPath(start, end, stack != nullptr ? &literalStack : nullptr, ignore);
    const float cost = g.network->GetPath(start, end, stack, ignore);
    EXPECT_EQ(cost, expected);
    if (stack != nullptr) {
        EXPECT_EQ(*stack, literalStack);
    }
    return cost;
}

TEST(NavGraphIntersectionTest, CrossingsGoToSlotsAsTheRoadsMeetTheCircle) {
    TestGraph g;
    BuildLine(g);
    struct Case {
        const char* name;
        Vec2 center;
        float radius;
        std::vector<std::pair<std::int32_t, NavGraphAffectedEdges::Slots>> expected;
    };
    const Case cases[] = {
        {"two crossings on one road, ascending", {5, 0}, 2, {{0, {0.3f, 0.7f}}}},
        {"a circle over a vertex crosses each road there once, in slot 1",
         {10, 0},
         3,
         {{0, {-1.0f, 0.7f}}, {1, {-1.0f, 0.3f}}}},
        {"touching the road", {5, 2}, 2, {{0, {-1.0f, 0.5f}}}},
        {"missing the roads", {5, 5}, 2, {}},
        {"a circle around a whole road does not cross it", {15, 0}, 30, {}},
    };
    for (const Case& c : cases) {
        const NavGraphAffectedEdges table = g.AddPoint(c.center, c.radius);
        EXPECT_EQ(table.Entries(), c.expected) << c.name;
    }
}

TEST(NavGraphIntersectionTest, ExactlyVerticalRoadsAreCrossedLikeAnyOther) {
    TestGraph g;
    g.AddVertex({0, 0});
    g.AddVertex({0, 10});
    g.AddVertex({10, 10});
    g.AddEdge(0, 1);  // vertical
    g.AddEdge(1, 2);  // horizontal
    g.LinkAll();
    g.Build();
    EXPECT_EQ(g.AddPoint({0, 5}, 2).Entries(),
              (std::vector<std::pair<std::int32_t, NavGraphAffectedEdges::Slots>>{{0, {0.3f, 0.7f}}}));
    const NavGraphAffectedEdges corner = g.AddPoint({1, 10}, 2);
    ASSERT_EQ(corner.KeyCount(), 2u);
    EXPECT_EQ((*corner.Find(0))[0], -1.0f);
    EXPECT_FLOAT_EQ((*corner.Find(0))[1], 0.82679492f);  // y = 10 − √3
    EXPECT_EQ(*corner.Find(1), (NavGraphAffectedEdges::Slots{-1.0f, 0.3f}));
    EXPECT_EQ(g.AddPoint({2, 3}, 2).Entries(),
              (std::vector<std::pair<std::int32_t, NavGraphAffectedEdges::Slots>>{{0, {-1.0f, 0.3f}}}))
        << "touching a vertical road";
    EXPECT_TRUE(g.AddPoint({3, 5}, 2).Empty());
}

// Roads a hair off vertical, as drawn roads often are: the crossings must stay on the road.
TEST(NavGraphIntersectionTest, AlmostVerticalRoadsAreCrossedWhereTheCircleMeetsThem) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
    };
    const Case cases[] = {
        {"leaning right", {3.0f, -4.0f}, {3.0005f, 4.0f}},
        {"leaning left", {-2.4f, 1.1f}, {-2.40001f, 6.3f}},
        {"steep diagonal", {0.0f, 0.0f}, {0.02f, 7.5f}},
    };
    for (const Case& c : cases) {
        TestGraph g;
        g.AddVertex(c.from);
        g.AddVertex(c.to);
        g.AddEdge(0, 1);
        g.LinkAll();
        g.Build();
        const Vec2 middle = (c.from + c.to) * 0.5f;
        const NavGraphAffectedEdges table = g.AddPoint(middle, 0.5f);
        ASSERT_EQ(table.KeyCount(), 1u) << c.name;
        const NavGraphAffectedEdges::Slots& slots = *table.Find(0);
        const float half = 0.5f / (c.to - c.from).Length();
        EXPECT_NEAR(slots[0], 0.5f - half, 1e-4f) << c.name;
        EXPECT_NEAR(slots[1], 0.5f + half, 1e-4f) << c.name;
    }
}

TEST(NavGraphIntersectionTest, BlockersCutEveryCrossedRoadAndReportEachOne) {
    TestGraph g;
    BuildLine(g);
    std::vector<std::int32_t> reported;
    NavGraphAffectedEdges blocker;
    g.network->IntersectCircle({10, 0}, 3, true, blocker, [&](std::int32_t e) { reported.push_back(e); });
    EXPECT_THAT(reported, ElementsAre(0, 1));
    EXPECT_THAT(g.edges[0].Obstacles(), ElementsAre(0.7f));
    EXPECT_THAT(g.edges[1].Obstacles(), ElementsAre(0.3f));

    NavGraphAffectedEdges plain;
    g.network->IntersectCircle({25, 0}, 1, false, plain, [&](std::int32_t e) { reported.push_back(e); });
    EXPECT_EQ(reported.size(), 2u) << "a point that is not a blocker cuts nothing";
    EXPECT_FALSE(g.edges[2].HasObstacles());

    g.network->RemoveObstacles(blocker);
    EXPECT_FALSE(g.edges[0].HasObstacles());
    EXPECT_FALSE(g.edges[1].HasObstacles());
}

TEST(NavGraphAgentPlacementTest, SnapsToTheNearestRoadAndTheFirstOnTies) {
    TestGraph g;
    BuildLine(g);
    struct Case {
        Vec2 position;
        std::int32_t edge;
        float parameter;
        Vec2 snapped;
    };
    const Case cases[] = {
        {{14, 3}, 1, 0.4f, {14, 0}},
        {{10, 5}, 0, 1.0f, {10, 0}},  // as near to e0's end as to e1's start
        {{-5, -1}, 0, 0.0f, {0, 0}},
        {{31, 2}, 2, 1.0f, {30, 0}},
    };
    for (const Case& c : cases) {
        Vec2 position = c.position;
        std::int32_t edge = -2;
        float parameter = -2;
        EXPECT_TRUE(g.network->AddAgent(position, edge, parameter));
        EXPECT_EQ(edge, c.edge);
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ(position, c.snapped);
    }
}

TEST(NavGraphSearchTest, OnOneRoadTheRouteIsTheEndPoint) {
    TestGraph g;
    BuildLine(g);
    NavGraphPathStack stack;
    const NavGraphEdgePosition from(1, 0.25f);
    const NavGraphEdgePosition to(1, 0.75f);
    EXPECT_EQ(Search(g, from, to, &stack, false), 5.0f);
    EXPECT_THAT(stack, ElementsAre(Vec2{17.5f, 0}));
    EXPECT_EQ(Search(g, from, to, nullptr, false), 5.0f);
}

TEST(NavGraphSearchTest, ABlockerBetweenOnOneRoadSendsTheRouteAroundOrLeavesNone) {
    TestGraph square;
    BuildSquare(square);
    const NavGraphAffectedEdges blocker = square.AddPoint({5, 0}, 1, true);
    const NavGraphEdgePosition from(0, 0.25f);
    const NavGraphEdgePosition to(0, 0.75f);
    NavGraphPathStack stack;
    EXPECT_EQ(Search(square, from, to, &stack, false), 35.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{0, 0}, Vec2{0, 10}, Vec2{10, 10}, Vec2{10, 0}, Vec2{7.5f, 0}));

    TestGraph line;
    BuildLine(line);
    (void)line.AddPoint({15, 0}, 1, true);
    EXPECT_EQ(Search(line, NavGraphEdgePosition(1, 0.2f), NavGraphEdgePosition(1, 0.8f), &stack, false), kMax);
    EXPECT_THAT(stack, IsEmpty());
}

TEST(NavGraphSearchTest, SingleCrossingsOnTheSameRoadMeetThroughTheNeighbour) {
    // Both tables hold −1 in slot 0 of e1: −1 pairs with −1 first, so there is no direct route, and the
    // route turns at the vertex shared with a neighbour (written twice), paying the neighbour's whole length.
    TestGraph g;
    BuildLine(g);
    const NavGraphAffectedEdges from = Table({{1, {-1.0f, 0.25f}}});
    NavGraphPathStack stack;
    EXPECT_EQ(Search(g, from, Table({{1, {-1.0f, 0.5f}}}), &stack, false), 2.5f + 10.0f + 5.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{10, 0}, Vec2{10, 0}, Vec2{15, 0}));

    // Through e0 and through e2 the end costs 20 alike: the later arrival, at no greater cost, becomes the end
    // road's origin, while the end point stays the one remembered first.
    EXPECT_EQ(Search(g, from, Table({{1, {-1.0f, 0.75f}}}), &stack, false), 20.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{20, 0}, Vec2{20, 0}, Vec2{17.5f, 0}));
}

TEST(NavGraphSearchTest, BlockedRoadsAreImpassableOrChargedWithAMarkerAfterTheEntryVertex) {
    TestGraph g;
    BuildLine(g, 4);
    (void)g.AddPoint({25, 0}, 1, true);  // cuts e2
    const NavGraphEdgePosition from(0, 0.5f);
    const NavGraphEdgePosition to(3, 0.5f);
    NavGraphPathStack stack;
    EXPECT_EQ(Search(g, from, to, &stack, false), kMax);
    EXPECT_THAT(stack, IsEmpty());
    EXPECT_EQ(Search(g, from, to, nullptr, false), kMax);

    EXPECT_EQ(Search(g, from, to, &stack, true), 5.0f + 10.0f + 1000.0f + 5.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{10, 0}, Vec2{20, 0}, kMarker, Vec2{30, 0}, Vec2{35, 0}));

    // Blockers on the start and end roads are tested against the positions only, never charged or marked.
    TestGraph h;
    BuildLine(h, 4);
    (void)h.AddPoint({2, 0}, 1, true);
    (void)h.AddPoint({38, 0}, 1, true);
    EXPECT_EQ(Search(h, from, to, &stack, true), 5.0f + 10.0f + 10.0f + 5.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{10, 0}, Vec2{20, 0}, Vec2{30, 0}, Vec2{35, 0}));
    EXPECT_EQ(Search(h, from, to, &stack, false), 30.0f);
}

TEST(NavGraphSearchTest, OfEndRoadsReachedAtEqualCostTheFirstReachedStaysBest) {
    // A hub at (0,0): e0 comes from (-10,0); e1 goes to (10,0) and e2 to (0,10), both ending sets at 5.
    for (const bool e1First : {true, false}) {
        TestGraph g;
        g.AddVertex({0, 0});
        g.AddVertex({-10, 0});
        g.AddVertex({10, 0});
        g.AddVertex({0, 10});
        g.AddEdge(1, 0);
        g.AddEdge(0, 2);
        g.AddEdge(0, 3);
        g.LinkAll();
        if (!e1First) g.edges[0]._relatedEdges = {2, 1};
        g.Build();
        const NavGraphAffectedEdges to = Table({{1, {-1.0f, 0.5f}}, {2, {-1.0f, 0.5f}}});
        NavGraphPathStack stack;
        EXPECT_EQ(Search(g, NavGraphEdgePosition(0, 0.5f), to, &stack, false), 10.0f);
        EXPECT_THAT(Walk(stack), ElementsAre(Vec2{0, 0}, e1First ? Vec2{5, 0} : Vec2{0, 5}));
    }
}

TEST(NavGraphSearchTest, AStartRoadReachedAtNoCostIsWalkedLikeAnyOther) {
    // The start sits exactly on v2, so leaving e2 towards e1 costs 0 and e1 reaches distance 0 without being
    // a key of the start table: it is walked whole instead of being asked for start positions it lacks.
    TestGraph g;
    BuildLine(g, 4);
    const NavGraphAffectedEdges from = Table({{2, {-1.0f, 0.0f}}});
    NavGraphPathStack stack;
    EXPECT_EQ(Search(g, from, NavGraphEdgePosition(0, 0.5f), &stack, false), 15.0f);
    EXPECT_THAT(Walk(stack), ElementsAre(Vec2{20, 0}, Vec2{10, 0}, Vec2{5, 0}));
}

TEST(NavGraphSearchTest, TheRouteWalkBackEndsEvenWhenOriginsFormACycle) {
    // Two tiny parallel roads F and C between v2 and v3 behind a blocked road: at a cost of 1000.5 their
    // lengths vanish in the float sum, so each re-costs the other as its origin. The written route is
    // bounded by the edge count instead of looping.
    TestGraph g;
    g.AddVertex({0, 0});
    g.AddVertex({1, 0});
    g.AddVertex({2, 0});
    g.AddVertex({2.001f, 0});
    g.AddEdge(0, 1);
    g.AddEdge(1, 2);
    g.AddEdge(2, 3);
    g.AddEdge(3, 2);
    g.edges[2]._length = 1e-6f;
    g.edges[3]._length = 1e-6f;
    g.edges[0]._relatedEdges = {1};
    g.edges[1]._relatedEdges = {0, 2, 3};
    g.edges[2]._relatedEdges = {1, 3};
    g.edges[3]._relatedEdges = {1, 2};
    g.Build();
    (void)g.AddPoint({1.5f, 0}, 0.1f, true);
    const NavGraphAffectedEdges to = Table({{2, {-1.0f, 0.5f}}});
    NavGraphPathStack stack;
    EXPECT_EQ(Search(g, NavGraphEdgePosition(0, 0.5f), to, &stack, true), 1000.5f);
    EXPECT_LE(stack.size(), g.edges.size() + 2);
}

TEST(NavGraphInitTest, BadAuthoredReferencesAreLeftOutWithAnError) {
    TestGraph g;
    g.AddVertex({0, 0});
    g.AddVertex({10, 0});
    g.AddVertex({10, 0});
    g.AddEdge(0, 1);  // e0: fine
    g.AddEdge(1, 0);  // e1: fine
    g.edges.push_back(g.edges[0]);
    g.edges[2]._vertex2 = 7;  // e2: a vertex that does not exist
    g.AddEdge(1, 2);          // e3: both ends at one place
    g.AddEdge(0, 1);
    g.edges[4]._length = 0;  // e4: no length
    g.edges[0]._relatedEdges = {1, 2, 3, 4, 99, -4};
    g.edges[1]._relatedEdges = {0};
    g.edges[2]._relatedEdges = {0};
    Engine::LogCapture log;
    g.Build();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 8u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "edge 2 names vertex 7"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "edge 3 has no length"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "edge 0 names related edge 99"));
    EXPECT_THAT(g.edges[0].RelatedEdges(), ElementsAre(1));
    EXPECT_THAT(g.edges[2].RelatedEdges(), IsEmpty());
    for (std::int32_t e : {2, 3, 4}) EXPECT_FALSE(g.network->IsUsable(e)) << e;

    // The left-out edges are never snapped to, crossed or searched.
    Vec2 position{10, 0};
    std::int32_t edge = -1;
    float parameter = -1;
    EXPECT_TRUE(g.network->AddAgent(position, edge, parameter));
    EXPECT_EQ(edge, 0);
    EXPECT_THAT(g.AddPoint({10, 0}, 1).Entries(), ::testing::SizeIs(2));
    EXPECT_EQ(g.network->GetPath(NavGraphEdgePosition(3, 0.5f), NavGraphEdgePosition(3, 0.6f), nullptr, true), kMax);
    EXPECT_EQ(g.network->GetPath(NavGraphEdgePosition(0, 0.5f), NavGraphEdgePosition(4, 0.5f), nullptr, true), kMax);
    EXPECT_EQ(g.network->GetPath(NavGraphEdgePosition(0, 0.5f), NavGraphEdgePosition(1, 0.5f), nullptr, true), 10.0f);
}

TEST(NavGraphInitTest, AGraphWithoutEdgesPlacesNoUnitAndFindsNoRoute) {
    TestGraph g;
    g.AddVertex({0, 0});
    Engine::LogCapture log;
    g.Build();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no edges"));
    Vec2 position{3, 4};
    std::int32_t edge = 5;
    float parameter = 5;
    EXPECT_FALSE(g.network->AddAgent(position, edge, parameter));
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(position, (Vec2{3, 4}));
    const NavGraphEdgePosition unplaced(edge, parameter);
    NavGraphPathStack stack{{1, 1}};
    EXPECT_EQ(g.network->GetPath(unplaced, unplaced, &stack, true), kMax);
    EXPECT_THAT(stack, IsEmpty());
    EXPECT_TRUE(g.AddPoint({0, 0}, 5, true).Empty());
}

}  // namespace
}  // namespace NavigationTest
