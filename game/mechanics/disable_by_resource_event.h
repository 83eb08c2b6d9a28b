// DisableByResourceEvent: switches a list of objects off at the first sign of a change of one resource.
#pragma once

#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_event.h"

namespace Velora {

// Authored: `targetResourceValue` (only its kind counts; the amount is not compared) and `targetObjects`.
// While enabled it follows ResourceValueEvent: any event about that kind — a rise, a drop or a limit change —
// deactivates every listed object that still exists. A value without a kind watches nothing: the kind-less
// refresh signal of the screens outside levels does not count as a change of it.
class DisableByResourceEvent : public Engine::Behaviour {
    VELORA_CLASS(DisableByResourceEvent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<DisableByResourceEvent>& f) {
        f.Add("targetResourceValue", &DisableByResourceEvent::targetResourceValue)
            .Add("targetObjects", &DisableByResourceEvent::targetObjects);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SetTargetResourceValue(Tessel::ResourceValue value) { targetResourceValue = std::move(value); }
    void SetTargetObjects(std::vector<Engine::Ref<Engine::GameObject>> list) { targetObjects = std::move(list); }

private:
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);

    Tessel::ResourceValue targetResourceValue;
    std::vector<Engine::Ref<Engine::GameObject>> targetObjects;
};

}  // namespace Velora
