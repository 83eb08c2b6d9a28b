// LevelResourceLimitModifierComponentState: the stock limits a level object raises in some states.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "framework/economy/resource_value.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/level_resource_limit_modifier_component_state_type.h"

namespace Tessel {

class LevelResourceLimitModifierComponentState
    : public BaseComponentState<LevelResourceLimitModifierComponentStateType> {
public:
    // Per entry: the kind whose limit changes and by how much (truncated toward zero to an integer).
    [[nodiscard]] const std::vector<ResourceValue>& ResourceLimitsModifiers() const { return _resourceLimitsModifiers; }
    void SetResourceLimitsModifiers(std::vector<ResourceValue> modifiers) {
        _resourceLimitsModifiers = std::move(modifiers);
    }

    static void DeclareFields(Engine::Fields<LevelResourceLimitModifierComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_resourceLimitsModifiers", &LevelResourceLimitModifierComponentState::_resourceLimitsModifiers);
    }

private:
    std::vector<ResourceValue> _resourceLimitsModifiers;
};

}  // namespace Tessel
