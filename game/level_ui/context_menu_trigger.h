// ContextMenuTrigger: counts the context menu's events of one subtype (shown, hidden, ...).
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "game/level_ui/context_menu_event.h"

namespace Velora {

class ContextMenuTrigger
    : public Tessel::Trigger<ContextMenuEvent, ContextMenuEventType, Engine::Ref<Engine::GameObject>> {
    VELORA_CLASS(ContextMenuTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<ContextMenuTrigger>& f) { DeclareTriggerFields(f); }

    // Every event of the counted subtype fits.
    [[nodiscard]] bool EventFitsConditions(const ContextMenuEvent& /*triggerEvent*/,
                                           const Handler& /*triggerHandler*/) const override {
        return true;
    }
};

}  // namespace Velora
