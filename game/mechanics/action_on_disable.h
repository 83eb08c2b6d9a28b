// ActionOnDisable: invokes an authored action list every time the component is disabled.
#pragma once

#include "engine/object/behaviour.h"
#include "game/mechanics/action_list.h"

namespace Velora {

// Authored: `_event`, invoked at once on every disable — also when its object is deactivated or destroyed.
class ActionOnDisable : public Engine::Behaviour {
    VELORA_CLASS(ActionOnDisable, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ActionOnDisable>& f) { f.Add("_event", &ActionOnDisable::_event); }

    void OnDisable() override;

    [[nodiscard]] ActionList& Event() { return _event; }

private:
    ActionList _event;
};

}  // namespace Velora
