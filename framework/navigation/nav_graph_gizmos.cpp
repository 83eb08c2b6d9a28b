// NavGraphGizmos: building and updating the debug shapes of the road graph.
#include "framework/navigation/nav_graph_gizmos.h"

#include <cmath>

#include "engine/debug/debug_shape.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "framework/core/cheats.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/nav_graph_settings.h"

namespace Tessel {

namespace {

// Draws the road graph with debug shapes: a fixed set built in OnEnable, and a pool of discs that
// Update hands out afresh each frame, first to points and then to units. Update does nothing until
// OnEnable has found cheats on, a scene and a graph, so a graph that appears later is drawn only
// after the behaviour is enabled again. Settings are looked up on each call, so moving discs
// follow settings loaded later, while roads and vertices keep the values they were built with.
const NavGraphSettings& Settings() {
    static const NavGraphSettings kDefaults;
    const NavGraphSettings* loaded = NavGraphSettings::Instance();
    return loaded != nullptr ? *loaded : kDefaults;
}

// Writes position, rotation, size and colour on every call, so a pooled disc keeps none of these
// from its previous use.
void Place(Engine::DebugShape& shape, Engine::Vec2 at, float degrees, Engine::Vec2 size, Engine::Color color) {
    shape.GetTransform().SetPosition({at.x, at.y, 0});
    shape.GetTransform().SetRotation(Engine::Quat::FromZDegrees(degrees));
    shape._size = size;
    shape._color = color;
}

}  // namespace

// Dereferences the scene, so it may only run once OnEnable has found one.
Engine::DebugShape& NavGraphGizmos::MakeShape(const std::string& name) {
    Engine::GameObject& object = Engine::GameObject::Create(name, *GetGameObject().GetScene(), &GetGameObject());
    Engine::DebugShape& shape = object.AddComponent<Engine::DebugShape>();
    shape.SetSortingLayerName(_sortingLayerName);
    shape.SetSortingOrder(_sortingOrder);
    return shape;
}

void NavGraphGizmos::OnEnable() {
    if (!Cheats::Enabled() || GetGameObject().GetScene() == nullptr) return;
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return;
    const NavGraphSettings& settings = Settings();
    const NavGraphNetwork& network = graph->Network();
    for (std::int32_t e = 0; e < network.EdgeCount(); ++e) {
        // An unusable edge may name a vertex that does not exist, and PointAt would then read
        // outside the vertex list.
        if (!network.IsUsable(e)) continue;
        const Engine::Vec2 a = network.PointAt(e, 0);
        const Engine::Vec2 b = network.PointAt(e, 1);
        const Engine::Vec2 d = b - a;
        Engine::DebugShape& road = MakeShape("Road " + std::to_string(e));
        // The box is centred on the middle of the road and turned along it: from (0, 0) to (3, 3)
        // it sits at (1.5, 1.5), turned 45 degrees, about 4.24 long. The factor converts radians
        // to the degrees Place takes.
        Place(road, a + d * 0.5f, std::atan2(d.y, d.x) * 57.2957795f, {d.Length(), _roadWidth},
              settings.NormalGizmoColor());
        _fixed.emplace_back(&road);
    }
    const float size = settings.VertexEditorSize();
    for (std::size_t v = 0; v < graph->Vertices().size(); ++v) {
        Engine::DebugShape& vertex = MakeShape("Vertex " + std::to_string(v));
        vertex._shape = Engine::DebugShape::Shape::Disc;
        Place(vertex, graph->Vertices()[v], 0, {size, size}, settings.NormalGizmoColor());
        _fixed.emplace_back(&vertex);
    }
    _built = true;
}

Engine::DebugShape& NavGraphGizmos::MovingShape(std::size_t index) {
    // A slot needs a new shape when it lies past the end of the pool or when its reference has
    // become empty.
    if (index >= _moving.size() || !_moving[index]) {
        Engine::DebugShape& shape = MakeShape("Marker " + std::to_string(index));
        shape._shape = Engine::DebugShape::Shape::Disc;
        if (index >= _moving.size()) _moving.resize(index + 1);
        _moving[index] = &shape;
    }
    Engine::DebugShape& shape = *_moving[index];
    // The disc may have been switched off in a frame that needed fewer.
    if (!shape.GetGameObject().ActiveSelf()) shape.GetGameObject().SetActive(true);
    return shape;
}

void NavGraphGizmos::Update() {
    if (!_built) return;
    const NavGraphSettings& settings = Settings();
    std::size_t used = 0;
    for (const NavGraphPoint* point : Engine::FindObjectsOfType<NavGraphPoint>()) {
        const float diameter = 2.0f * point->Radius();
        Place(MovingShape(used++), point->WorldCenter(), 0, {diameter, diameter},
              point->Obstacle() ? settings.ObstacleGizmoPointColor() : settings.PointGizmoColor());
    }
    const float size = settings.VertexEditorSize() * 1.5f;
    for (const NavGraphAgent* agent : Engine::FindObjectsOfType<NavGraphAgent>()) {
        const Engine::Vec3 p = agent->GetTransform().Position();
        Place(MovingShape(used++), Engine::Vec2{p.x, p.y} + agent->Center(), 0, {size, size}, settings.AgentColor());
    }
    // Surplus discs are switched off and kept for reuse. If the last frame used five and this one
    // three, discs 3 and 4 go dark.
    for (std::size_t i = used; i < _moving.size(); ++i) {
        if (_moving[i] && _moving[i]->GetGameObject().ActiveSelf()) _moving[i]->GetGameObject().SetActive(false);
    }
    _movingInUse = used;
}

// Clearing both lists lets the next OnEnable build from nothing instead of adding a second set,
// and resetting `_built` stops Update until then. If nothing was built, the loops have nothing to
// destroy.
void NavGraphGizmos::OnDisable() {
    for (auto* list : {&_fixed, &_moving}) {
        for (const Engine::Ref<Engine::DebugShape>& shape : *list) {
            if (shape) Engine::Destroy(shape->GetGameObject());
        }
        list->clear();
    }
    _movingInUse = 0;
    _built = false;
}

// The pointers are not owned, and OnDisable destroys the shapes behind them, so callers must not
// keep them beyond that.
std::vector<const Engine::DebugShape*> NavGraphGizmos::Shapes() const {
    std::vector<const Engine::DebugShape*> shapes;
    for (const auto& shape : _fixed) {
        if (shape) shapes.push_back(shape.Get());
    }
    // Pool entries from `_movingInUse` on are switched off and left out.
    for (std::size_t i = 0; i < _movingInUse && i < _moving.size(); ++i) {
        if (_moving[i]) shapes.push_back(_moving[i].Get());
    }
    return shapes;
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraphGizmos)
