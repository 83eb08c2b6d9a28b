// NavGraphAgent: puts a unit on the level's roads: snaps it to the nearest road while idle and walks the
// route to a destination at its speed. It is also the start set of searches made for the unit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/nav_graph_position_set.h"

namespace Tessel {

class NavGraph;

// As a position set the agent has one key, the edge it stands on, whose value is its one-element parameter
// array (the same array is answered for any key). An agent that could not be placed (no graph, or a graph
// without edges) stands on edge −1, which no search finds.
class NavGraphAgent : public Engine::Behaviour, public NavGraphPositionSet {
    VELORA_CLASS(NavGraphAgent, Engine::Behaviour)

public:
    // Offset from the object's position to the unit's foot point, the point that stands on the road.
    Engine::Vec2 _center;
    // Speed multiplier, written every frame by the unit's runner.
    float SpeedBonus = 1.0f;
    // World units per second.
    float _speed = 1.0f;

    static void DeclareFields(Engine::Fields<NavGraphAgent>& f) {
        f.Add("_center", &NavGraphAgent::_center)
            .Add("SpeedBonus", &NavGraphAgent::SpeedBonus)
            .Add("_speed", &NavGraphAgent::_speed);
    }

    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    [[nodiscard]] Engine::Vec2 Center() const { return _center; }
    // The point walked to now; empty while idle.
    [[nodiscard]] const std::optional<Engine::Vec2>& NextPoint() const { return _nextPoint; }
    [[nodiscard]] std::span<const float> Positions() const { return _positionArray; }
    [[nodiscard]] std::int32_t EdgeIndex() const { return _edgeIndex; }
    // The rest of the route, next point at the back; empty before the first destination.
    [[nodiscard]] const std::optional<NavGraphPathStack>& CurrentPath() const { return _currentPath; }

    // Sets where to go. The same destination again does nothing (even after it was cleared). Null stops the
    // agent after this frame but keeps the stored destination. Otherwise the unit is snapped to its road and
    // a route with blockers respected is searched: when there is none, the path is emptied and the previous
    // destination and next point stay; else the first route point becomes the next point. The set must stay
    // alive while it is the destination (a scene holder's set is forgotten once its object is gone).
    void SetDestination(const NavGraphPositionSet* value);

    // Snaps the unit onto the nearest road: stores its edge and parameter and moves the object there (z = 0).
    void UpdateRoadPosition();
    // Moves the foot point towards `target` by at most `delta` without passing it; returns `delta` minus the
    // distance that was to go (negative while the target is still ahead).
    float MoveTowards(Engine::Vec2 target, float delta);

    void Awake() override;
    void Update() override;

    // The position set.
    [[nodiscard]] std::size_t KeyCount() const override { return 1; }
    [[nodiscard]] std::int32_t KeyAt(std::size_t /*index*/) const override { return _edgeIndex; }
    [[nodiscard]] bool ContainsKey(std::int32_t edgeIndex) const override { return edgeIndex == _edgeIndex; }
    [[nodiscard]] std::span<const float> PositionsOn(std::int32_t /*edgeIndex*/) const override {
        return _positionArray;
    }
    [[nodiscard]] const Engine::Object* Holder() const override { return this; }

private:
    [[nodiscard]] Engine::Vec2 FootPosition() const;
    void PlaceFoot(Engine::Vec2 foot);
    [[nodiscard]] bool IsCurrentDestination(const NavGraphPositionSet* value) const;

    std::int32_t _edgeIndex = -1;
    std::array<float, 1> _positionArray{-1.0f};
    // Compared by identity only; the holder tells whether a scene object's set is still there.
    const NavGraphPositionSet* _destination = nullptr;
    Engine::Ref<const Engine::Object> _destinationHolder;
    bool _destinationHasHolder = false;
    std::optional<NavGraphPathStack> _currentPath;
    std::optional<Engine::Vec2> _nextPoint;
    // The placement from which the last snap changed nothing (the foot already on the road point it snaps
    // to), and on which graph: snapping is pure geometry of a graph that does not change once set up, so an
    // idle agent still standing there would get the same answer and need not search every road each frame.
    Engine::Ref<NavGraph> _restingGraph;
    Engine::Vec3 _restingPlacement{0.0f, 0.0f, 0.0f};
};

}  // namespace Tessel
