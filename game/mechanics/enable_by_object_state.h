// EnableByObjectState: shows (or hides) a list of objects when another level object enters a given state.
#pragma once

#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"

namespace Velora {

// Authored: `targetState`, `targetObject` (the level object watched), `objects` and `inverse`. While enabled it
// follows LevelObjectEvent: each time `targetObject` enters `targetState`, every listed object that still exists
// becomes active, or inactive when `inverse` is set.
class EnableByObjectState : public Engine::Behaviour {
    VELORA_CLASS(EnableByObjectState, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<EnableByObjectState>& f) {
        f.Add("targetState", &EnableByObjectState::targetState)
            .Add("targetObject", &EnableByObjectState::targetObject)
            .Add("objects", &EnableByObjectState::objects)
            .Add("inverse", &EnableByObjectState::inverse);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SetTargetState(std::string state) { targetState = std::move(state); }
    void SetTargetObject(Tessel::LevelObject* target) { targetObject = target; }
    void SetObjects(std::vector<Engine::Ref<Engine::GameObject>> list) { objects = std::move(list); }
    void SetInverse(bool value) { inverse = value; }

private:
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);

    std::string targetState;
    Engine::Ref<Tessel::LevelObject> targetObject;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    bool inverse = false;
};

}  // namespace Velora
