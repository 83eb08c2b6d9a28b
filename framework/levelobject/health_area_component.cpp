// HealthAreaComponent: the tick routine.
#include "framework/levelobject/health_area_component.h"

#include <vector>

#include "framework/core/event_manager.h"
#include "framework/levelobject/health_area_component_event.h"

namespace Tessel {

// Runs a health area's repeating tick while one of its records is current. Activation resets the
// counter and starts the routine; each pass modifies the affected components and then dispatches
// one Modified event for the whole area, until deactivation stops it.
VELORA_REGISTER_CLASS(HealthAreaComponent)

void HealthAreaComponent::ActivateCurrentState() {
    AbstractAreaComponent::ActivateCurrentState();
    _modifyTimesCounter = 0;
    const HealthAreaComponentState& record = *CurrentState();
    // The routine gets its own copies of both values, so a later edit of the record takes effect
    // only at the next activation.
    _coroutine = StartRoutine(Tick(record.TimeInterval(), record.HealthModifier()));
}

void HealthAreaComponent::DeactivateCurrentState() {
    AbstractAreaComponent::DeactivateCurrentState();
    StopRoutine(_coroutine);
    _coroutine = {};
}

Engine::Routine HealthAreaComponent::Tick(float timeInterval, float healthModifier) {
    co_await Engine::WaitForSeconds{timeInterval};
    for (;;) {
        // Counted before the event goes out, so a listener reading the counter sees 1 at the first
        // tick.
        ++_modifyTimesCounter;
        // Held by handle: a reaction to one change (a state transition) may destroy another object.
        std::vector<Engine::Ref<HealthComponent>> affected;
        for (HealthComponent* component : AffectedComponents()) affected.emplace_back(component);
        for (const Engine::Ref<HealthComponent>& component : affected) {
            if (HealthComponent* alive = component.Get()) alive->Modify(healthModifier);
        }
        if (EventManager* hub = EventManager::Instance()) {
            hub->DispatchEvent(HealthAreaComponentEvent(HealthAreaComponentEventType::Modified,
                                                        Engine::Ref<HealthAreaComponent>(this)));
        }
        co_await Engine::WaitForSeconds{timeInterval};
    }
}

}  // namespace Tessel
