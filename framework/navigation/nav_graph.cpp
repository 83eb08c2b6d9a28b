// NavGraph: the level's road graph and its blocker events.
#include "framework/navigation/nav_graph.h"

#include "framework/core/event_manager.h"
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/nav_graph_point.h"

namespace Tessel {

void NavGraph::Init() { _network.Init(this); }

void NavGraph::DispatchBlockersUpdated() {
    EventManager::Instance()->DispatchEvent(
        NavGraphEvent(NavGraphEventType::BlockersUpdated, Engine::Ref<NavGraph>(this)));
}

void NavGraph::AddPoint(NavGraphPoint& point) {
    _network.IntersectCircle(point.WorldCenter(), point.Radius(), point.Obstacle(), point._affectedEdges,
                             [this](std::int32_t /*edge*/) { DispatchBlockersUpdated(); });
}

void NavGraph::RemovePoint(NavGraphPoint& point) {
    if (point.Obstacle()) {
        _network.RemoveObstacles(point._affectedEdges);
        DispatchBlockersUpdated();
    }
    point._affectedEdges.Clear();
}

void NavGraph::AddEdgeIntersectionsToPoint(NavGraphPoint& point, std::int32_t edgeIndex, std::int32_t intersectionIndex,
                                           float position) {
    NavGraphNetwork::AddEdgeIntersectionsToPoint(point._affectedEdges, edgeIndex, intersectionIndex, position);
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraph)
