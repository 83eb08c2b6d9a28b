// DialogTrigger: counts the shows or hides of one dialog line.
#pragma once

#include <cstdint>

#include "framework/core/trigger.h"
#include "game/level_ui/dialog_event.h"

namespace Velora {

// An event of the counted subtype fits when its target, the authored index of the step, is `_dialogIndex`.
class DialogTrigger : public Tessel::Trigger<DialogEvent, DialogEventType, std::int32_t> {
    VELORA_CLASS(DialogTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<DialogTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_dialogIndex", &DialogTrigger::_dialogIndex);
    }

    [[nodiscard]] bool EventFitsConditions(const DialogEvent& triggerEvent,
                                           const Handler& /*triggerHandler*/) const override {
        return triggerEvent.Target() == _dialogIndex;
    }

    [[nodiscard]] std::int32_t DialogIndex() const { return _dialogIndex; }
    // For triggers made in code (tools and tests).
    void SetDialogIndex(std::int32_t index) { _dialogIndex = index; }

private:
    std::int32_t _dialogIndex = 0;
};

}  // namespace Velora
