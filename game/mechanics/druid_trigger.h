// DruidTrigger: counts the druid's events of one subtype.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "game/mechanics/druid_event.h"

namespace Velora {

class DruidTrigger : public Tessel::Trigger<DruidEvent, DruidEventType, Engine::Ref<Tessel::LevelObject>> {
    VELORA_CLASS(DruidTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<DruidTrigger>& f) { DeclareTriggerFields(f); }

    // Every event of the counted subtype fits.
    [[nodiscard]] bool EventFitsConditions(const DruidEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return true;
    }
};

}  // namespace Velora
