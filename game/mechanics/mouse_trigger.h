// MouseTrigger: counts the creature events the mouse mechanics share with the druid (the same event class).
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "game/mechanics/druid_event.h"

namespace Velora {

class MouseTrigger : public Tessel::Trigger<DruidEvent, DruidEventType, Engine::Ref<Tessel::LevelObject>> {
    VELORA_CLASS(MouseTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<MouseTrigger>& f) { DeclareTriggerFields(f); }

    // Every event of the counted subtype fits.
    [[nodiscard]] bool EventFitsConditions(const DruidEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return true;
    }
};

}  // namespace Velora
