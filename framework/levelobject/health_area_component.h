// HealthAreaComponent: an area that changes the health of the health components it affects, at a fixed interval.
#pragma once

#include <cstdint>

#include "engine/routine/routine.h"
#include "framework/levelobject/abstract_area_component.h"
#include "framework/levelobject/health_area_component_state.h"
#include "framework/levelobject/health_component.h"

namespace Tessel {

// Activation starts a tick routine on scaled game time (so pausing holds it): it waits the record's
// `_timeInterval` (read once, when the routine starts), then for ever counts a tick (ModifyTimesCounter),
// calls Modify(`_healthModifier`) on every affected component, announces Modified and waits again.
// Deactivation stops the routine. The counter restarts from 0 at each activation.
class HealthAreaComponent : public AbstractAreaComponent<HealthAreaComponentState, HealthComponent> {
    VELORA_CLASS(HealthAreaComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<HealthAreaComponent>& f) { DeclareComponentFields(f); }

    // Ticks since the last activation.
    [[nodiscard]] std::int32_t ModifyTimesCounter() const { return _modifyTimesCounter; }

protected:
    void ActivateCurrentState() override;
    void DeactivateCurrentState() override;

private:
    Engine::Routine Tick(float timeInterval, float healthModifier);

    std::int32_t _modifyTimesCounter = 0;
    Engine::RoutineHandle _coroutine;
};

}  // namespace Tessel
