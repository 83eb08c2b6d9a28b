// The road graph in a running scene: points joining, leaving and following their objects with blocker
// events, and agents snapping to roads and walking routes.
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/debug/debug_shape.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/cheats.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_agent_trigger.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/nav_graph_gizmos.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/nav_graph_settings.h"

namespace NavigationTest {
namespace {

using Engine::Vec2;
using Tessel::NavGraph;
using Tessel::NavGraphAgent;
using Tessel::NavGraphPoint;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the blocker events a test sets off and fails the test if one arrives with a subtype other
// than BlockersUpdated, so a bare count is enough for the assertions.
class BlockerEvents : public Tessel::ListenerOwner {
public:
    void OnGraph(const Tessel::NavGraphEvent& event) {
        EXPECT_EQ(event.EventSubtype(), Tessel::NavGraphEventType::BlockersUpdated);
        ++count;
    }
    int count = 0;
};

// Builds a small ring of roads and places points and units on it. Tests call MakeGraph before
// MakePoint or MakeAgent, because points are intersected with the roads, and units snapped to
// them, when their objects become active.
class NavGraphSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlatformInfo::SetRunning(true);
        // Listening starts before a graph or point exists, so events.count covers the events from
        // the first blocker on.
        Tessel::EventManager::Instance()->AddEventListener<Tessel::NavGraphEvent>(&events, &BlockerEvents::OnGraph);
    }

    // Roads: e0 (0,0)-(10,0), e1 (10,0)-(20,0), e2 (20,0)-(20,10), e3 (0,0)-(0,10), e4 (0,10)-(20,10).
    NavGraph& MakeGraph() {
        Engine::GameObject& object = Engine::GameObject::Create("Roads");
        // The object stays inactive while its fields are filled in, so the graph is enabled with
        // its roads complete. MakePoint and MakeAgent follow the same order.
        object.SetActive(false);
        NavGraph& graph = object.AddComponent<NavGraph>();
        graph._vertices = {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}};
        const std::vector<std::pair<int, int>> ends = {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 3}};
        for (const auto& [a, b] : ends) {
            NavGraph::Edge edge;
            edge._vertex1 = a;
            edge._vertex2 = b;
            // The length is measured from the vertices so that it agrees with the positions: e0
            // gets 10 and e4 gets 20. Route costs in the tests rely on this.
            edge._length =
                (graph._vertices[static_cast<std::size_t>(b)] - graph._vertices[static_cast<std::size_t>(a)]).Length();
            graph._edges.push_back(edge);
        }
        // Relates roads that share a vertex. Both orders of a pair are visited, so the relation is
        // mutual: e0 gets [1, 3], and e1 and e3 list 0 in turn. The result is a closed ring, which
        // leaves two ways between places on different roads.
        for (std::size_t i = 0; i < graph._edges.size(); ++i) {
            for (std::size_t j = 0; j < graph._edges.size(); ++j) {
                // Vertex 0 is a valid shared vertex (e0 and e3 meet there), hence the test for >=
                // 0 rather than for a nonzero result. An edge is not compared with itself, since
                // it would share its own vertices.
                if (i != j && graph._edges[i].GetCommonVertex(graph._edges[j]) >= 0) {
                    graph._edges[i]._relatedEdges.push_back(static_cast<std::int32_t>(j));
                }
            }
        }
        object.SetActive(true);
        EXPECT_EQ(NavGraph::Instance(), &graph);
        return graph;
    }

    // Position, radius and kind are set before activation, because enabling the point already
    // computes its affected edges. With active false the point is left out of the graph until the
    // caller activates it.
    NavGraphPoint& MakePoint(Vec2 position, float radius, bool obstacle, bool active = true) {
        Engine::GameObject& object = Engine::GameObject::Create("Point");
        object.SetActive(false);
        object.GetTransform().SetPosition({position.x, position.y, 0});
        NavGraphPoint& point = object.AddComponent<NavGraphPoint>();
        point._radius = radius;
        point._obstacle = obstacle;
        object.SetActive(active);
        return point;
    }

    // The position given is where the foot should be, not the object: {14, 2} with center {0, -1}
    // puts the object at (14, 3).
    NavGraphAgent& MakeAgent(Vec2 position, float speed, Vec2 center = {}) {
        Engine::GameObject& object = Engine::GameObject::Create("Unit");
        object.SetActive(false);
        // The height of 3 is off the road plane on purpose, so a test can see that snapping brings
        // z to 0.
        object.GetTransform().SetPosition({position.x - center.x, position.y - center.y, 3});
        NavGraphAgent& agent = object.AddComponent<NavGraphAgent>();
        agent._speed = speed;
        agent._center = center;
        object.SetActive(true);
        return agent;
    }

    // Undoes the offset applied in MakeAgent, so tests can compare road coordinates whatever the
    // unit's center is.
    static Vec2 Foot(const NavGraphAgent& agent) {
        const Engine::Vec3 p = agent.GetTransform().Position();
        return Vec2{p.x, p.y} + agent.Center();
    }

    // The runtime is declared before the driver that refers to it, so it is built first and
    // destroyed after it.
    Engine::Runtime runtime;
    // One frame lasts 0.1, so a unit with speed 10 moves 1 per frame.
    Engine::HeadlessDriver driver{runtime, 0.1f};
    BlockerEvents events;
};

TEST_F(NavGraphSceneTest, BlockersCutRoadsWhileEnabledWithOneEventPerCrossedRoadAndOneForRemoval) {
    NavGraph& graph = MakeGraph();
    NavGraphPoint& blocker = MakePoint({10, 0}, 2, true);  // over the vertex of e0 and e1
    EXPECT_EQ(events.count, 2);
    // The circle spans x 8 to 12. On e0 that gives 0.8, and the other crossing at 1.2 lies beyond
    // the road's end and is not recorded. On e1 the far crossing at x 12 gives 0.2.
    EXPECT_THAT(graph.Edges()[0].Obstacles(), ElementsAre(0.8f));
    EXPECT_THAT(graph.Edges()[1].Obstacles(), ElementsAre(0.2f));
    ASSERT_EQ(blocker.AffectedEdges().KeyCount(), 2u);

    blocker.GetGameObject().SetActive(false);
    EXPECT_EQ(events.count, 3) << "one event for the whole removal";
    EXPECT_FALSE(graph.Edges()[0].HasObstacles());
    EXPECT_TRUE(blocker.AffectedEdges().Empty());

    NavGraphPoint& nowhere = MakePoint({50, 50}, 1, true);
    EXPECT_EQ(events.count, 3) << "a blocker that crosses nothing announces nothing";
    nowhere.GetGameObject().SetActive(false);
    // Removing a blocker announces even when it crossed no road, unlike adding one.
    EXPECT_EQ(events.count, 4);

    NavGraphPoint& workpoint = MakePoint({5, 0}, 1, false);
    workpoint.GetGameObject().SetActive(false);
    EXPECT_EQ(events.count, 4) << "other points never announce";
}

TEST_F(NavGraphSceneTest, AMovedPointIsIntersectedAgainInTheFrameItsObjectMoved) {
    NavGraph& graph = MakeGraph();
    NavGraphPoint& blocker = MakePoint({5, 0}, 1, true);
    EXPECT_EQ(events.count, 1);
    driver.RunFrames(1);  // placed before it was enabled: counts as moved once
    // The point was intersected a second time in that frame, yet the crossings are listed once:
    // the old entries are taken out before the new ones go in.
    EXPECT_THAT(graph.Edges()[0].Obstacles(), ElementsAre(0.4f, 0.6f));
    // Drops the events of the first placement and the first frame, so the counts below belong to
    // the move alone.
    events.count = 0;
    blocker.GetTransform().SetPosition({15, 0, 0});
    EXPECT_EQ(events.count, 0) << "nothing happens before the frame";
    driver.RunFrames(1);
    EXPECT_EQ(events.count, 2) << "removed (one event), added again (one per crossed road)";
    EXPECT_FALSE(graph.Edges()[0].HasObstacles());
    EXPECT_THAT(graph.Edges()[1].Obstacles(), ElementsAre(0.4f, 0.6f));
    // The changed flag is cleared once the move has been handled, which is why the next frames
    // raise no further events.
    EXPECT_FALSE(blocker.GetTransform().HasChanged());
    driver.RunFrames(2);
    EXPECT_EQ(events.count, 2) << "a point that stays put is left alone";
}

TEST_F(NavGraphSceneTest, AnAgentSnapsToTheNearestRoadAndIsASearchStart) {
    NavGraph& graph = MakeGraph();
    NavGraphAgent& agent = MakeAgent({14, 2}, 5, {0, -1});
    EXPECT_EQ(agent.EdgeIndex(), 1);
    // The foot at (14, 2) is 2 away from e1 and 6 from e2, so e1 wins. It lands 4 along a road of
    // length 10, which is 0.4.
    EXPECT_THAT(agent.Positions(), ElementsAre(0.4f));
    EXPECT_EQ(Foot(agent), (Vec2{14, 0}));
    EXPECT_EQ(agent.GetTransform().Position().z, 0.0f);
    EXPECT_TRUE(agent.ContainsKey(1));
    EXPECT_FALSE(agent.ContainsKey(0));

    NavGraphPoint& target = MakePoint({20, 5}, 1, false);
    // The agent itself is passed as the set of start positions. From x 14 to the corner at (20, 0)
    // is 6, and the target's circle begins at y 4 on e2, so the route ends there and not at the
    // point's center.
    EXPECT_EQ(graph.GetPath(agent, target.AffectedEdges(), nullptr, false), 6.0f + 4.0f);
    driver.RunFrames(1);
    EXPECT_EQ(agent.EdgeIndex(), 1) << "an idle agent stays snapped";
    driver.RunFrames(2);
    // Moved while idle (after frames in which it stood still on the road), it snaps again at once.
    agent.GetTransform().SetPosition({3.0f, 8.5f + 1.0f, 0.0f});
    // The foot is now at (3, 8.5): 1.5 from e4 and 3 from e3, so it snaps up to (3, 10) on e4.
    driver.RunFrames(1);
    EXPECT_EQ(agent.EdgeIndex(), 4);
    EXPECT_EQ(Foot(agent), (Vec2{3, 10}));
}

TEST_F(NavGraphSceneTest, AnAgentWalksItsRouteCarryingTheRestOfEachStepOver) {
    MakeGraph();
    NavGraphAgent& agent = MakeAgent({5, 0}, 10);
    NavGraphPoint& target = MakePoint({20, 5}, 1, false);  // on e2 between 4 and 6
    agent.SetDestination(&target.AffectedEdges());
    ASSERT_TRUE(agent.NextPoint().has_value());
    EXPECT_EQ(*agent.NextPoint(), (Vec2{10, 0}));
    // The path is a stack with the end of the route at the front and the nearest point at the
    // back. The first stop, (10, 0), has already been taken off as the next point.
    EXPECT_THAT(*agent.CurrentPath(), ElementsAre(Vec2{20, 4}, Vec2{20, 0}));

    driver.RunFrames(1);  // a step of 10 × 0.1 = 1
    EXPECT_EQ(Foot(agent), (Vec2{6, 0}));
    driver.RunFrames(4);  // exactly onto (10,0): nothing left over, the point stays next for a frame
    EXPECT_EQ(Foot(agent), (Vec2{10, 0}));
    EXPECT_EQ(*agent.NextPoint(), (Vec2{10, 0}));
    agent._speed = 145;  // a step of 14.5 passes (20,0) and reaches (20,4) with 0.5 to spare
    driver.RunFrames(1);
    // From (10, 0) the step of 14.5 spends 10 to reach (20, 0) and 4 more to reach (20, 4). The
    // remaining 0.5 is dropped, because the route ends there.
    EXPECT_EQ(Foot(agent), (Vec2{20, 4}));
    EXPECT_FALSE(agent.NextPoint().has_value());
    driver.RunFrames(1);
    EXPECT_EQ(agent.EdgeIndex(), 2) << "idle again: snapped to the road it arrived on";
}

TEST_F(NavGraphSceneTest, AgentDestinationRules) {
    MakeGraph();
    NavGraphAgent& agent = MakeAgent({5, 0}, 10);
    NavGraphPoint& target = MakePoint({15, 0}, 1, false);
    // The bonus scales the speed, so 0 holds the unit still while a route can still be found and
    // its next point set.
    agent.SpeedBonus = 0;
    agent.SetDestination(&target.AffectedEdges());
    ASSERT_TRUE(agent.NextPoint().has_value());
    EXPECT_EQ(*agent.NextPoint(), (Vec2{10, 0}));
    driver.RunFrames(3);
    EXPECT_EQ(Foot(agent), (Vec2{5, 0})) << "no speed bonus, no movement";

    agent.SpeedBonus = 1;
    agent.SetDestination(nullptr);
    EXPECT_FALSE(agent.NextPoint().has_value());
    agent.SetDestination(&target.AffectedEdges());
    // Passing null drops the next point but does not forget the stored destination, so asking for
    // the same table again counts as no change.
    EXPECT_FALSE(agent.NextPoint().has_value()) << "the same destination again starts nothing";

    // No route (cut off by a blocker): the path is emptied, the next point and destination stay.
    NavGraphPoint& other = MakePoint({20, 5}, 1, false);
    agent.SetDestination(&other.AffectedEdges());
    ASSERT_TRUE(agent.NextPoint().has_value());
    NavGraphPoint& farTarget = MakePoint({5, 10}, 1, false);
    MakePoint({0, 5}, 1, true);
    // The blockers at (0, 5) on e3 and (10, 10) on e4 enclose the far target, which covers x 4 to
    // 6 on e4. Both ways round the ring are closed.
    MakePoint({10, 10}, 1, true);
    const Vec2 next = *agent.NextPoint();
    agent.SetDestination(&farTarget.AffectedEdges());
    EXPECT_EQ(*agent.NextPoint(), next);
    EXPECT_THAT(*agent.CurrentPath(), IsEmpty());
    // The failed search did not replace the stored destination, so the earlier one still counts as
    // current and the emptied path is not filled again.
    agent.SetDestination(&other.AffectedEdges());
    EXPECT_THAT(*agent.CurrentPath(), IsEmpty()) << "still the stored destination: no new search";
}

TEST_F(NavGraphSceneTest, WithoutRoadsAnAgentStaysWhereItIsUnplaced) {
    Engine::GameObject& object = Engine::GameObject::Create("Empty roads");
    object.AddComponent<NavGraph>();
    NavGraphAgent& agent = MakeAgent({3, 4}, 1);
    // An edge index of -1 means the unit is on no road. Its position is then left as it was, and a
    // destination gives it no next point.
    EXPECT_EQ(agent.EdgeIndex(), -1);
    EXPECT_EQ(Foot(agent), (Vec2{3, 4}));
    NavGraphPoint& point = MakePoint({3, 4}, 2, false);
    agent.SetDestination(&point.AffectedEdges());
    EXPECT_FALSE(agent.NextPoint().has_value());
    driver.RunFrames(2);
    EXPECT_EQ(Foot(agent), (Vec2{3, 4}));
}

TEST_F(NavGraphSceneTest, TheAgentTriggerCountsWhenABlockerThatCutOffEveryPlaceGoes) {
    MakeGraph();
    Engine::GameObject& unit = Engine::GameObject::Create("Unit with object");
    unit.SetActive(false);
    unit.GetTransform().SetPosition({5, 0, 0});
    Tessel::LevelObject& levelObject = unit.AddComponent<Tessel::LevelObject>();
    unit.AddComponent<NavGraphAgent>();
    unit.SetActive(true);
    NavGraphPoint& place = MakePoint({20, 5}, 1, false);
    place.GetGameObject().SetTag("Target");
    MakePoint({15, 0}, 1, true);
    // The unit on e0 can reach the place on e2 through e1 or through e3 and e4. The blocker at
    // (15, 0) closes the first way and this one the second, so removing this one opens a route.
    NavGraphPoint& lastWay = MakePoint({0, 5}, 1, true);

    Tessel::NavGraphAgentTrigger trigger;
    trigger._targetPointTag = "Target";
    trigger.SetNeededCount(1);
    // The handler watches the unit whose LevelObject is passed in. The place is tagged before this
    // call, and the handler already knows it before Start.
    auto handler = trigger.GetHandler(levelObject);
    auto* agentHandler = dynamic_cast<Tessel::NavGraphAgentTriggerHandler*>(handler.get());
    ASSERT_NE(agentHandler, nullptr);
    EXPECT_EQ(agentHandler->PlaceCount(), 1u);
    handler->Start();
    EXPECT_FALSE(handler->IsComplete());
    lastWay.GetGameObject().SetActive(false);  // the removal's event makes the handler check again
    EXPECT_TRUE(handler->IsComplete());
    EXPECT_EQ(handler->CurrentCount(), 1);

    handler->Start();
    EXPECT_EQ(handler->CurrentCount(), 1) << "starting keeps the count";
    auto unbound = trigger.GetHandler();
    unbound->Start();
    EXPECT_FALSE(unbound->IsComplete()) << "no unit to watch";
    handler->Stop();
    unbound->Stop();
}

TEST_F(NavGraphSceneTest, GizmosDrawRoadsVerticesPointsAndUnitsWhileCheatsAreOn) {
    MakeGraph();
    MakePoint({5, 0}, 1.5f, true);
    MakeAgent({14, 0}, 1);
    Engine::GameObject& holder = Engine::GameObject::Create("Gizmos");
    holder.SetActive(false);
    Tessel::NavGraphGizmos& gizmos = holder.AddComponent<Tessel::NavGraphGizmos>();
    Tessel::Cheats::SetEnabled(true);
    holder.SetActive(true);
    driver.RunFrames(1);
    // Cheats are a global setting, so they are switched off before the assertions: a failing
    // ASSERT_EQ returns early and would leave them on for later tests. No frame runs in between,
    // so the shapes remain to be inspected.
    Tessel::Cheats::SetEnabled(false);
    const std::vector<const Engine::DebugShape*> shapes = gizmos.Shapes();
    // Five roads, five vertices, one point and one unit, in that order: indices 0 to 4, 5 to 9, 10
    // and 11.
    ASSERT_EQ(shapes.size(), 5u + 5u + 2u);
    const Tessel::NavGraphSettings defaults;
    EXPECT_EQ(shapes[0]->_size.x, 10.0f);
    EXPECT_EQ(shapes[0]->_color, defaults.NormalGizmoColor());
    EXPECT_EQ(shapes[10]->_shape, Engine::DebugShape::Shape::Disc);
    // The disc's size is its diameter, twice the point's radius of 1.5.
    EXPECT_EQ(shapes[10]->_size.x, 3.0f);
    EXPECT_EQ(shapes[10]->_color, defaults.ObstacleGizmoPointColor());
    EXPECT_EQ(shapes[11]->_color, defaults.AgentColor());
    holder.SetActive(false);
    EXPECT_TRUE(gizmos.Shapes().empty());
}

}  // namespace
}  // namespace NavigationTest
