// RunnerComponentTrigger: the general selection, with the two cases that have no implementation.
#include "framework/economy/runner_component_trigger.h"

#include "framework/core/not_implemented_error.h"

// Hands runner events to the base trigger's test, but throws for those that would need waypoint
// tags compared.
VELORA_REGISTER_CLASS(Tessel::RunnerComponentTrigger)

namespace Tessel {

bool RunnerComponentTrigger::EventFitsConditions(const RunnerComponentEvent& triggerEvent,
                                                 const Handler& triggerHandler) const {
    const RunnerComponentEventType type = triggerEvent.EventSubtype();
    // TargetWaypointNotFound with an empty _targetTagWaypoint has nothing to compare, so it takes
    // the general test below.
    if (type == RunnerComponentEventType::WaypointReached ||
        (type == RunnerComponentEventType::TargetWaypointNotFound && _targetTagWaypoint.Count() > 0)) {
        throw NotImplementedError("RunnerComponentTrigger has no test of waypoint tags");
    }
    return Base::EventFitsConditions(triggerEvent, triggerHandler);
}

}  // namespace Tessel
