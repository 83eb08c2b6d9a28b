// HealthComponentState: a health component's settings for some states — maximum health and damage per click.
#pragma once

#include "engine/asset/field.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/health_component_state_type.h"

namespace Tessel {

// Holds the numbers that HealthComponent reads from its current record: the maximum is both the
// starting health and the upper bound, and the click damage is taken at each press.
class HealthComponentState : public BaseComponentState<HealthComponentStateType> {
public:
    [[nodiscard]] float MaximumHealth() const { return _maximumHealth; }
    void SetMaximumHealth(float maximumHealth) { _maximumHealth = maximumHealth; }
    [[nodiscard]] float ClickDamage() const { return _clickDamage; }
    void SetClickDamage(float clickDamage) { _clickDamage = clickDamage; }

    // The inherited fields are declared first to keep the authored order.
    static void DeclareFields(Engine::Fields<HealthComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_maximumHealth", &HealthComponentState::_maximumHealth)
            .Add("_clickDamage", &HealthComponentState::_clickDamage);
    }

private:
    float _maximumHealth = 0.0f;
    // Subtracted by HealthComponent, so 3 lowers the health by 3.
    float _clickDamage = 0.0f;
};

}  // namespace Tessel
