// LevelObjectStateTriggerHandler: follows selected objects into and out of the listed states.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object_handler.h"
#include "framework/levelobject/level_object_event.h"

namespace Tessel {

class LevelObject;
class LevelObjectStateTrigger;

// Looks only at StateChanged and Disabled events (not at the trigger's own subtype):
// - an object in the waiting set that no longer fits (it left the listed states, or it is disabled in
//   another state) leaves the set and counts one;
// - otherwise a fitting event counts one, or with the exit option puts the object in the waiting set.
// So a plain state trigger counts every entry into a listed state (and a Disabled of an object in one); an
// exit trigger counts each object that was seen in a listed state and later is not, also one removed by a
// transition.
class LevelObjectStateTriggerHandler final
    : public TriggerWithLevelObjectHandler<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>> {
public:
    using Base = TriggerWithLevelObjectHandler<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>>;

    LevelObjectStateTriggerHandler(std::int32_t neededCount, LevelObjectEventType eventType,
                                   const LevelObjectStateTrigger* trigger);

    void OnEvent(const LevelObjectEvent& triggerEvent) override;

    [[nodiscard]] std::size_t WaitingForExitCount() const { return _levelObjectsWaitingForExit.size(); }

private:
    std::unordered_set<Engine::Ref<LevelObject>> _levelObjectsWaitingForExit;
};

}  // namespace Tessel
