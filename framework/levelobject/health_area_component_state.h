// HealthAreaComponentState: a health area's settings for some states — the change per tick and the tick interval.
#pragma once

#include "engine/asset/field.h"
#include "framework/levelobject/abstract_area_component_state.h"

namespace Tessel {

class HealthAreaComponentState : public AbstractAreaComponentState {
public:
    // Added to the health of every affected component at each tick (negative for damage).
    [[nodiscard]] float HealthModifier() const { return _healthModifier; }
    void SetHealthModifier(float healthModifier) { _healthModifier = healthModifier; }
    // Seconds of scaled game time between ticks.
    [[nodiscard]] float TimeInterval() const { return _timeInterval; }
    void SetTimeInterval(float timeInterval) { _timeInterval = timeInterval; }

    static void DeclareFields(Engine::Fields<HealthAreaComponentState>& f) {
        DeclareAreaStateFields(f);
        f.Add("_healthModifier", &HealthAreaComponentState::_healthModifier)
            .Add("_timeInterval", &HealthAreaComponentState::_timeInterval);
    }

private:
    float _healthModifier = 0.0f;
    float _timeInterval = 0.0f;
};

}  // namespace Tessel
