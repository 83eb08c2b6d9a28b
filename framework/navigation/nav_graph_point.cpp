// NavGraphPoint: joins the road graph while enabled and follows its object when it moves.
#include "framework/navigation/nav_graph_point.h"

#include "engine/object/transform.h"
#include "framework/navigation/nav_graph.h"

namespace Tessel {

Engine::Vec2 NavGraphPoint::WorldCenter() const {
    const Engine::Vec3 position = GetTransform().Position();
    return Engine::Vec2{position.x, position.y} + _center;
}

void NavGraphPoint::OnEnable() {
    if (NavGraph* graph = NavGraph::Instance()) graph->AddPoint(*this);
}

void NavGraphPoint::OnDisable() {
    // While the scene is torn down the graph may already be gone; its cuts went with it.
    if (NavGraph* graph = NavGraph::InstalledInstance()) {
        graph->RemovePoint(*this);
    } else {
        _affectedEdges.Clear();
    }
}

void NavGraphPoint::Update() {
    Engine::Transform& transform = GetTransform();
    if (!transform.HasChanged()) return;
    transform.SetHasChanged(false);
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return;
    graph->RemovePoint(*this);
    graph->AddPoint(*this);
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraphPoint)
