// NavGraphSettings: display settings (sizes, colours, direction steps) for drawing and inspecting the road graph.
#pragma once

#include <vector>

#include "engine/asset/asset.h"
#include "engine/asset/field.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace Tessel {

// Loaded on first use from the resource "NavGraphSettings". Game logic never depends on these values; the
// debug drawing of the graph (NavGraphGizmos) uses the gizmo colours for roads, points, blockers and units.
class NavGraphSettings : public Engine::Asset {
    VELORA_CLASS(NavGraphSettings, Engine::Asset)

public:
    float _vertexEditorSize = 0.3f;
    Engine::Color _normalEditorColor{1, 1, 1, 1};
    Engine::Color _normalGizmoColor{0.2f, 0.8f, 0.2f, 1};
    Engine::Color _selectedColor{1, 0.9f, 0.1f, 1};
    Engine::Color _pointEditorColor{0.2f, 0.5f, 1, 1};
    Engine::Color _pointGizmoColor{0.2f, 0.5f, 1, 0.5f};
    Engine::Color _obstacleEditorPointColor{1, 0.2f, 0.2f, 1};
    Engine::Color _obstacleGizmoPointColor{1, 0.2f, 0.2f, 0.5f};
    Engine::Color _agentColor{1, 0.6f, 0, 1};
    // Angle steps in degrees; an inspection display turns their running sum into direction vectors.
    std::vector<float> _possibleDirections;

    static void DeclareFields(Engine::Fields<NavGraphSettings>& f) {
        f.Add("_vertexEditorSize", &NavGraphSettings::_vertexEditorSize)
            .Add("_normalEditorColor", &NavGraphSettings::_normalEditorColor)
            .Add("_normalGizmoColor", &NavGraphSettings::_normalGizmoColor)
            .Add("_selectedColor", &NavGraphSettings::_selectedColor)
            .Add("_pointEditorColor", &NavGraphSettings::_pointEditorColor)
            .Add("_pointGizmoColor", &NavGraphSettings::_pointGizmoColor)
            .Add("_obstacleEditorPointColor", &NavGraphSettings::_obstacleEditorPointColor)
            .Add("_obstacleGizmoPointColor", &NavGraphSettings::_obstacleGizmoPointColor)
            .Add("_agentColor", &NavGraphSettings::_agentColor)
            .Add("_possibleDirections", &NavGraphSettings::_possibleDirections);
    }

    // The loaded settings, or null when the run has no content or no such resource.
    [[nodiscard]] static const NavGraphSettings* Instance();

    [[nodiscard]] float VertexEditorSize() const { return _vertexEditorSize; }
    [[nodiscard]] Engine::Color NormalEditorColor() const { return _normalEditorColor; }
    [[nodiscard]] Engine::Color NormalGizmoColor() const { return _normalGizmoColor; }
    [[nodiscard]] Engine::Color SelectedColor() const { return _selectedColor; }
    [[nodiscard]] Engine::Color PointEditorColor() const { return _pointEditorColor; }
    [[nodiscard]] Engine::Color PointGizmoColor() const { return _pointGizmoColor; }
    [[nodiscard]] Engine::Color ObstacleEditorPointColor() const { return _obstacleEditorPointColor; }
    [[nodiscard]] Engine::Color ObstacleGizmoPointColor() const { return _obstacleGizmoPointColor; }
    [[nodiscard]] Engine::Color AgentColor() const { return _agentColor; }
    [[nodiscard]] const std::vector<float>& PossibleDirections() const { return _possibleDirections; }

private:
    // Empty again once the content that held the asset is gone, so the next run loads its own.
    static inline Engine::Ref<const NavGraphSettings> _instance;
};

}  // namespace Tessel
