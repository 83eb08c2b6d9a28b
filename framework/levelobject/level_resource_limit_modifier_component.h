// LevelResourceLimitModifierComponent: raises the level's stock limits while a level object is in some states.
#pragma once

#include <cstdint>

#include "framework/levelobject/base_component.h"
#include "framework/levelobject/level_resource_limit_modifier_component_state.h"
#include "framework/levelobject/level_resource_limit_modifier_component_state_type.h"

namespace Tessel {

// Activation raises, for each entry of the record, the running level's limit of its kind by the entry's count
// truncated toward zero (2.9 raises by 2, -1.5 lowers by 1; counts beyond the 32-bit range saturate). Leaving an
// OnlyWhenActive record lowers each limit again by the same integer; a Permanent raise stays (and is made again
// at each activation). Without a level nothing changes; an entry without a kind is logged and skipped.
class LevelResourceLimitModifierComponent
    : public BaseComponent<LevelResourceLimitModifierComponentState, LevelResourceLimitModifierComponentStateType> {
    VELORA_CLASS(LevelResourceLimitModifierComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<LevelResourceLimitModifierComponent>& f) { DeclareComponentFields(f); }

    // The integer by which an entry of `count` changes a limit.
    [[nodiscard]] static std::int32_t LimitChange(float count);

protected:
    void ActivateCurrentState() override { ApplyModifiers(1); }
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override;

private:
    // `sign` 1 raises, -1 takes back.
    void ApplyModifiers(std::int32_t sign);
};

}  // namespace Tessel
