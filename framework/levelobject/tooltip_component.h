// TooltipComponent: per-state tooltip texts of a level object, read by the level's tooltip.
#pragma once

#include "framework/levelobject/base_component.h"
#include "framework/levelobject/tooltip_component_state.h"
#include "framework/levelobject/tooltip_component_state_type.h"

namespace Tessel {

// Does nothing itself: the tooltip reads the current record.
class TooltipComponent : public BaseComponent<TooltipComponentState, TooltipComponentStateType> {
    VELORA_CLASS(TooltipComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<TooltipComponent>& f) { DeclareComponentFields(f); }

    // The current record, or null.
    [[nodiscard]] const TooltipComponentState* GetCurrentState() const { return CurrentState(); }

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override {}
};

}  // namespace Tessel
