// LevelTrigger: counts the running level's events of one subtype (started, complete, time over, ...).
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "framework/level/level_event.h"

namespace Tessel {

class LevelTrigger : public Trigger<LevelEvent, LevelEventType, Engine::Ref<Level>> {
    VELORA_CLASS(LevelTrigger, BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<LevelTrigger>& f) { DeclareTriggerFields(f); }

    // Every level event of the counted subtype fits.
    [[nodiscard]] bool EventFitsConditions(const LevelEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return true;
    }
};

}  // namespace Tessel
