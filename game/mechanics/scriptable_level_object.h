// ScriptableLevelObject: gives the level one of a resource when its own object enters a state, then moves it on.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "framework/economy/resource.h"
#include "game/mechanics/own_state_listener.h"

namespace Velora {

// Authored: `state1`, `state2` and `resource`. While enabled, entering `state1` adds 1 of `resource` to the level
// (through the level's resource change, so freezes, limits and persistent kinds behave as everywhere) and then,
// when `state2` is not empty, sets the object's state to `state2`.
class ScriptableLevelObject : public OwnStateListener {
    VELORA_CLASS(ScriptableLevelObject, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ScriptableLevelObject>& f) {
        f.Add("state1", &ScriptableLevelObject::state1)
            .Add("state2", &ScriptableLevelObject::state2)
            .Add("resource", &ScriptableLevelObject::resource);
    }

    void SetState1(std::string state) { state1 = std::move(state); }
    void SetState2(std::string state) { state2 = std::move(state); }
    void SetResource(Tessel::Resource* kind) { resource = kind; }

protected:
    void OnOwnStateChanged(const std::string& stateName) override;

private:
    std::string state1;
    std::string state2;
    Engine::Ref<Tessel::Resource> resource;
};

}  // namespace Velora
