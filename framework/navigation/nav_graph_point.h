// NavGraphPoint: a circular place on the roads (base, workpoint, waypoint or blocker) that the level's
// road graph intersects with its edges while the point is enabled.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "framework/navigation/nav_graph_affected_edges.h"

namespace Tessel {

class NavGraph;

class NavGraphPoint : public Engine::Behaviour {
    VELORA_CLASS(NavGraphPoint, Engine::Behaviour)

public:
    // Offset of the circle's center from the object's position.
    Engine::Vec2 _center;
    float _radius = 0.0f;
    // A blocker cuts the roads where its circle crosses them.
    bool _obstacle = false;

    static void DeclareFields(Engine::Fields<NavGraphPoint>& f) {
        f.Add("_center", &NavGraphPoint::_center)
            .Add("_radius", &NavGraphPoint::_radius)
            .Add("_obstacle", &NavGraphPoint::_obstacle);
    }

    [[nodiscard]] Engine::Vec2 Center() const { return _center; }
    [[nodiscard]] float Radius() const { return _radius; }
    [[nodiscard]] bool Obstacle() const { return _obstacle; }
    // The crossed edges, valid while the point is enabled (a position set for path searches).
    [[nodiscard]] const NavGraphAffectedEdges& AffectedEdges() const { return _affectedEdges; }
    // The circle's center in the world: the object's position plus the offset.
    [[nodiscard]] Engine::Vec2 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    // Re-intersects the point in the frame in which its object is reported moved.
    void Update() override;

private:
    friend class NavGraph;
    NavGraphAffectedEdges _affectedEdges{this};
};

}  // namespace Tessel
