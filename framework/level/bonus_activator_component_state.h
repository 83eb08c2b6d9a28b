// BonusActivatorComponentState: the bonuses a bonus activator activates in some states of its level object.
#pragma once

#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_activator_component_state_type.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

// Authored fields after the record's base fields: `_bonuses`, activated in list order.
class BonusActivatorComponentState : public BaseComponentState<BonusActivatorComponentStateType> {
public:
    static void DeclareFields(Engine::Fields<BonusActivatorComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_bonuses", &BonusActivatorComponentState::_bonuses);
    }

    [[nodiscard]] const std::vector<Engine::Ref<Bonus>>& Bonuses() const { return _bonuses; }
    void SetBonuses(std::vector<Engine::Ref<Bonus>> bonuses) { _bonuses = std::move(bonuses); }

private:
    std::vector<Engine::Ref<Bonus>> _bonuses;
};

}  // namespace Tessel
