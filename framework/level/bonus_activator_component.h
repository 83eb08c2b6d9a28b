// BonusActivatorComponent: activates bonuses while its level object is in some states.
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_activator_component_event.h"
#include "framework/level/bonus_activator_component_state.h"
#include "framework/level/bonus_activator_component_state_type.h"
#include "framework/level/bonus_event.h"
#include "framework/levelobject/base_component.h"

namespace Tessel {

// At the end of the frame in which a record becomes current, each of its bonuses is activated (Bonus::Activate,
// which may refuse for missing costs) and joins ActiveBonuses either way; then BonusActivated is announced and
// the component follows BonusEvent: a bonus of the set that is deactivated (by its duration or by anyone)
// leaves the set while a record is current.
//
// Leaving the record stops following BonusEvent. OnlyActivate: the bonuses run on and stay in the set.
// DeactivateWithComponent: every bonus of the set is deactivated, the set is cleared, and BonusDeactivated is
// announced.
class BonusActivatorComponent : public BaseComponent<BonusActivatorComponentState, BonusActivatorComponentStateType> {
    VELORA_CLASS(BonusActivatorComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<BonusActivatorComponent>& f) { DeclareComponentFields(f); }

    // The bonuses this component activated and still counts as running, in activation order, each once.
    [[nodiscard]] const std::vector<Engine::Ref<Bonus>>& ActiveBonuses() const { return _activeBonuses; }

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override;
    void DeactivateCurrentState() override;

private:
    void OnBonusEvent(const BonusEvent& bonusEvent);
    void StopListening();
    void Announce(BonusActivatorComponentEventType eventType);

    std::vector<Engine::Ref<Bonus>> _activeBonuses;
};

}  // namespace Tessel
