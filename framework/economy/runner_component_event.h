// RunnerComponentEvent: announces a runner's movement over the road graph.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

// Pairs a movement subtype with the runner it concerns. RunnerComponent builds the event in its
// Dispatch and hands it to the EventManager; RunnerComponentTrigger filters on the subtype and
// reaches the level object through the target.
class RunnerComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class RunnerComponentEventType : std::int32_t {
    StartRunning = 1,
    // The attempt ends here: no StartRunning came before it.
    TargetWaypointNotFound = 2,
    Moved = 3,
    // Follows the delivery of the backpack, when the state asks for one.
    CompleteRunning = 4,
    // Comes from entering an Idle state, not from finishing a run.
    Idle = 5,
    WaypointReached = 6,
    RoadBlockerReached = 7,
};
// The assertions stop the build if an edit shifts a stored value.
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::StartRunning) == 1);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::TargetWaypointNotFound) == 2);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::Moved) == 3);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::CompleteRunning) == 4);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::Idle) == 5);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::WaypointReached) == 6);
static_assert(static_cast<std::int32_t>(RunnerComponentEventType::RoadBlockerReached) == 7);
VELORA_ENUM_MEMBERS(RunnerComponentEventType, StartRunning, TargetWaypointNotFound, Moved, CompleteRunning, Idle,
                    WaypointReached, RoadBlockerReached)

class RunnerComponentEvent final : public BaseEvent<RunnerComponentEventType, Engine::Ref<RunnerComponent>> {
public:
    RunnerComponentEvent(RunnerComponentEventType eventSubtype, Engine::Ref<RunnerComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
