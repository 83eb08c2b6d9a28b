// NavGraphGizmos: a debug drawing of the scene's road graph, its road points and its units with flat debug
// shapes in the NavGraphSettings gizmo colours (only while cheats are enabled).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Engine {
class DebugShape;
class GameObject;
}  // namespace Engine

namespace Tessel {

// Roads are thin boxes and vertices small discs, made once when the behaviour is enabled; every frame the
// discs of road points (point or blocker colour, the circle's size) and units (agent colour) follow them.
// Without NavGraphSettings the built-in defaults of its fields are used.
class NavGraphGizmos : public Engine::Behaviour {
    VELORA_CLASS(NavGraphGizmos, Engine::Behaviour)

public:
    float _roadWidth = 0.15f;
    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 1000;

    static void DeclareFields(Engine::Fields<NavGraphGizmos>& f) {
        f.Add("_roadWidth", &NavGraphGizmos::_roadWidth)
            .Add("_sortingLayerName", &NavGraphGizmos::_sortingLayerName)
            .Add("_sortingOrder", &NavGraphGizmos::_sortingOrder);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The shapes drawn now (roads and vertices first, then points, then units).
    [[nodiscard]] std::vector<const Engine::DebugShape*> Shapes() const;

private:
    Engine::DebugShape& MakeShape(const std::string& name);
    // The pooled disc `index` of the moving shapes, made when first needed.
    Engine::DebugShape& MovingShape(std::size_t index);

    std::vector<Engine::Ref<Engine::DebugShape>> _fixed;
    std::vector<Engine::Ref<Engine::DebugShape>> _moving;
    std::size_t _movingInUse = 0;
    bool _built = false;
};

}  // namespace Tessel
