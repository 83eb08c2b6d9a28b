// EnableObjects: activates the objects of a list one by one, each time an authored action asks for the next.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"

namespace Velora {

// Authored: `objects` (in the order they are shown) and `delayBeforeEnable` (seconds of game time).
// EnableObject() (declared for action lists): after `delayBeforeEnable` (at once when not above 0) the first
// object of the list is activated and dropped from it; objects destroyed meanwhile are dropped without counting.
// Nothing happens when the list is empty. Each call activates one object, however close the calls come. A pending
// wait dies when this object is deactivated; a call while it is inactive (no wait can run) activates at once.
class EnableObjects : public Engine::Behaviour {
    VELORA_CLASS(EnableObjects, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<EnableObjects>& f) {
        f.Add("objects", &EnableObjects::objects).Add("delayBeforeEnable", &EnableObjects::delayBeforeEnable);
    }
    static void DeclareMethods(Engine::Methods<EnableObjects>& m) {
        m.Add("EnableObject", &EnableObjects::EnableObject);
    }

    void EnableObject();

    // The objects not shown yet, in order.
    [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& Objects() const { return objects; }
    void SetObjects(std::vector<Engine::Ref<Engine::GameObject>> list) { objects = std::move(list); }
    void SetDelayBeforeEnable(float seconds) { delayBeforeEnable = seconds; }

private:
    Engine::Routine EnableAfterDelay(float seconds);
    void EnableNext();

    std::vector<Engine::Ref<Engine::GameObject>> objects;
    float delayBeforeEnable = 0.0f;
};

}  // namespace Velora
