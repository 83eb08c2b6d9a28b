// TaskCostModifierComponentState: the states in which a level object takes extra task costs from areas.
#pragma once

#include "engine/asset/field.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/task_cost_modifier_component_state_type.h"

namespace Tessel {

// Adds nothing to the base fields.
class TaskCostModifierComponentState : public BaseComponentState<TaskCostModifierComponentStateType> {
public:
    static void DeclareFields(Engine::Fields<TaskCostModifierComponentState>& f) { DeclareStateFields(f); }
};

}  // namespace Tessel
