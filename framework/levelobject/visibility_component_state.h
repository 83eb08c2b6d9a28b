// VisibilityComponentState: the states in which a level object can be hidden by visibility areas.
#pragma once

#include "engine/asset/field.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/visibility_component_state_type.h"

namespace Tessel {

// Adds nothing to the base fields.
class VisibilityComponentState : public BaseComponentState<VisibilityComponentStateType> {
public:
    static void DeclareFields(Engine::Fields<VisibilityComponentState>& f) { DeclareStateFields(f); }
};

}  // namespace Tessel
