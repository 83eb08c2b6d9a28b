// NavGraph: the level's road graph and its blocker events.
#include "framework/navigation/nav_graph.h"

#include "framework/core/event_manager.h"
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/nav_graph_point.h"

namespace Tessel {

namespace {

// Wraps the road network with a change counter and blocker events. The counter is shared by all
// graphs and raised by each method here that alters a graph or a point's table, so a reader that
// kept an earlier Revision can tell its results may be out of date. A point's own table links
// adding to removing: the network fills it, and later finds the cuts through it.
std::uint64_t g_revision = 0;

}  // namespace

std::uint64_t NavGraph::Revision() { return g_revision; }

void NavGraph::Init() {
    ++g_revision;
    _network.Init(this);
}

void NavGraph::DispatchBlockersUpdated() {
    EventManager::Instance()->DispatchEvent(
        NavGraphEvent(NavGraphEventType::BlockersUpdated, Engine::Ref<NavGraph>(this)));
}

void NavGraph::AddPoint(NavGraphPoint& point) {
    // Counted first, so a handler run from the events below already reads the new revision.
    ++g_revision;
    _network.IntersectCircle(point.WorldCenter(), point.Radius(), point.Obstacle(), point._affectedEdges,
                             [this](std::int32_t /*edge*/) { DispatchBlockersUpdated(); });
}

void NavGraph::RemovePoint(NavGraphPoint& point) {
    ++g_revision;
    if (point.Obstacle()) {
        // Must come before the Clear below, since the table tells which edges carry this point's
        // cuts.
        _network.RemoveObstacles(point._affectedEdges);
        DispatchBlockersUpdated();
    }
    point._affectedEdges.Clear();
}

void NavGraph::AddEdgeIntersectionsToPoint(NavGraphPoint& point, std::int32_t edgeIndex, std::int32_t intersectionIndex,
                                           float position) {
    ++g_revision;
    NavGraphNetwork::AddEdgeIntersectionsToPoint(point._affectedEdges, edgeIndex, intersectionIndex, position);
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraph)
