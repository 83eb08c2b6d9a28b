// StartGameButtonTrigger: counts clicks of the level's start button.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "game/level_ui/start_game_button_event.h"

namespace Velora {

class StartGameButtonTrigger
    : public Tessel::Trigger<StartGameButtonEvent, StartGameButtonEventType, Engine::Ref<Tessel::LevelObject>> {
    VELORA_CLASS(StartGameButtonTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<StartGameButtonTrigger>& f) { DeclareTriggerFields(f); }

    // Every event of the counted subtype fits.
    [[nodiscard]] bool EventFitsConditions(const StartGameButtonEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return true;
    }
};

}  // namespace Velora
