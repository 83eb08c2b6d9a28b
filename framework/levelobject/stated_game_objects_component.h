// StatedGameObjectsComponent: switches scene objects (decorations) on while a level object is in some states.
#pragma once

#include "framework/levelobject/base_component.h"
#include "framework/levelobject/stated_game_objects_component_state.h"
#include "framework/levelobject/stated_game_objects_component_state_type.h"

namespace Tessel {

// Activation switches on every object of the record, deactivation switches them off (destroyed ones are skipped).
// Three records, each for one state with its own objects, show the matching decoration in each state.
class StatedGameObjectsComponent
    : public BaseComponent<StatedGameObjectsComponentState, StatedGameObjectsComponentStateType> {
    VELORA_CLASS(StatedGameObjectsComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<StatedGameObjectsComponent>& f) { DeclareComponentFields(f); }

protected:
    void ActivateCurrentState() override { SetObjectsActive(true); }
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override { SetObjectsActive(false); }

private:
    void SetObjectsActive(bool active);
};

}  // namespace Tessel
