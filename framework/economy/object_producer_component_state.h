// ObjectProducerComponentState: what an object producer makes per cycle in some states, and where.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "framework/economy/base_producer_component_state.h"
#include "framework/economy/produced_object_description.h"

namespace Tessel {

// Authored fields after the producer record's, in order: `_positions` (world positions used in turn when there
// is no output point), `_nearestPointTag` (engine tag of the candidate output points), `_basePointTag` (engine
// tag of the base point) and `_objects` (made in list order).
class ObjectProducerComponentState : public BaseProducerComponentState {
public:
    static void DeclareFields(Engine::Fields<ObjectProducerComponentState>& f) {
        DeclareProducerStateFields(f);
        f.Add("_positions", &ObjectProducerComponentState::_positions)
            .Add("_nearestPointTag", &ObjectProducerComponentState::_nearestPointTag)
            .Add("_basePointTag", &ObjectProducerComponentState::_basePointTag)
            .Add("_objects", &ObjectProducerComponentState::_objects);
    }

    [[nodiscard]] const std::vector<Engine::Vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Engine::Vec3> positions) { _positions = std::move(positions); }
    [[nodiscard]] const std::string& NearestPointTag() const { return _nearestPointTag; }
    void SetNearestPointTag(std::string tag) { _nearestPointTag = std::move(tag); }
    [[nodiscard]] const std::string& BasePointTag() const { return _basePointTag; }
    void SetBasePointTag(std::string tag) { _basePointTag = std::move(tag); }
    [[nodiscard]] const std::vector<ProducedObjectDescription>& Objects() const { return _objects; }
    void SetObjects(std::vector<ProducedObjectDescription> objects) { _objects = std::move(objects); }

private:
    std::vector<Engine::Vec3> _positions;
    std::string _nearestPointTag;
    std::string _basePointTag;
    std::vector<ProducedObjectDescription> _objects;
};

}  // namespace Tessel
