// NavGraphAgent: snapping to roads and walking routes.
#include "framework/navigation/nav_graph_agent.h"

#include <limits>

#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "framework/navigation/nav_graph.h"

namespace Tessel {

// Keeps a unit's foot point on the road graph and moves it along a stored route. Update either
// snaps an idle unit or spends the frame's step on the path. SetDestination snaps first, because
// the search starts from the agent's own edge and parameter. `_nextPoint` holds the point already
// taken off the back of the path.
void NavGraphAgent::Awake() {
    _positionArray = {-1.0f};
    UpdateRoadPosition();
}

Engine::Vec2 NavGraphAgent::FootPosition() const {
    const Engine::Vec3 position = GetTransform().Position();
    return Engine::Vec2{position.x, position.y} + _center;
}

void NavGraphAgent::PlaceFoot(Engine::Vec2 foot) {
    const Engine::Vec2 position = foot - _center;
    GetTransform().SetPosition({position.x, position.y, 0.0f});
}

void NavGraphAgent::UpdateRoadPosition() {
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) return;
    const Engine::Vec3 placed = GetTransform().Position();
    // A fixed point: the last snap from exactly this placement changed nothing, and it would again.
    if (_restingGraph.Get() == graph && placed == _restingPlacement) return;
    const Engine::Vec2 before = FootPosition();
    Engine::Vec2 foot = before;
    std::int32_t edgeIndex = -1;
    float edgePosition = -1.0f;
    if (!graph->AddAgent(foot, edgeIndex, edgePosition)) return;
    _edgeIndex = edgeIndex;
    _positionArray[0] = edgePosition;
    PlaceFoot(foot);
    // An unmoved foot is not enough, since PlaceFoot also sets z to 0: a unit placed at z = 5 is
    // snapped once more before it counts as resting.
    if (foot == before && GetTransform().Position() == placed) {
        _restingGraph = graph;
        _restingPlacement = placed;
    } else {
        _restingGraph = {};
    }
}

bool NavGraphAgent::IsCurrentDestination(const NavGraphPositionSet* value) const {
    if (value == nullptr || value != _destination) return false;
    // A set whose holder is gone is not current, so a new set at the same address still gets its
    // own search.
    return !_destinationHasHolder || static_cast<bool>(_destinationHolder);
}

void NavGraphAgent::SetDestination(const NavGraphPositionSet* value) {
    if (IsCurrentDestination(value)) return;
    if (value == nullptr) {
        _nextPoint.reset();
        return;
    }
    if (!_currentPath) _currentPath.emplace();
    UpdateRoadPosition();
    NavGraph* graph = NavGraph::Instance();
    if (graph == nullptr) {
        _currentPath->clear();
        return;
    }
    const float cost = graph->GetPath(*this, *value, &*_currentPath, false);
    // Returns before `_destination` is stored, so asking again for an unreachable set searches
    // again.
    if (cost == NavGraphNetwork::NoRoute || _currentPath->empty()) return;
    _nextPoint = _currentPath->back();
    _currentPath->pop_back();
    _destination = value;
    const Engine::Object* holder = value->Holder();
    _destinationHasHolder = holder != nullptr;
    _destinationHolder = holder;
}

float NavGraphAgent::MoveTowards(Engine::Vec2 target, float delta) {
    const Engine::Vec2 from = FootPosition();
    const float distance = (target - from).Length();
    Engine::Vec2 foot = target;
    // At distance 4 with delta 1 the foot goes a quarter of the way and the result is −3. The zero
    // test prevents a division by zero when delta is negative and the foot is already on the
    // target.
    if (distance > delta && distance != 0.0f) foot = from + (target - from) * (delta / distance);
    PlaceFoot(foot);
    return delta - distance;
}

void NavGraphAgent::Update() {
    if (!_currentPath || !_nextPoint) {
        UpdateRoadPosition();
        return;
    }
    float step = _speed * Engine::Time::DeltaTime() * SpeedBonus;
    // One frame can pass several points: with step 5 and legs of 2 and 4, the first leaves 3, the
    // second moves the foot 3 of its 4 units and returns −1, ending the loop.
    while (_nextPoint) {
        const float left = MoveTowards(*_nextPoint, step);
        // Landing exactly on a point leaves 0 and also stops here; the next frame's move of length
        // 0 then takes the following point. The negated test ends the loop on NaN too.
        if (!(left > std::numeric_limits<float>::denorm_min())) break;
        if (_currentPath->empty()) {
            _nextPoint.reset();
        } else {
            _nextPoint = _currentPath->back();
            _currentPath->pop_back();
        }
        step = left;
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraphAgent)
