// TutorialTrigger: counts the shows or hides of one tutorial step.
#pragma once

#include <cstdint>

#include "framework/core/trigger.h"
#include "game/level_ui/tutorial_event.h"

namespace Velora {

// An event of the counted subtype fits when its target, the authored index of the step, is `_tutorialIndex`.
class TutorialTrigger : public Tessel::Trigger<TutorialEvent, TutorialEventType, std::int32_t> {
    VELORA_CLASS(TutorialTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<TutorialTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_tutorialIndex", &TutorialTrigger::_tutorialIndex);
    }

    [[nodiscard]] bool EventFitsConditions(const TutorialEvent& triggerEvent,
                                           const Handler& /*triggerHandler*/) const override {
        return triggerEvent.Target() == _tutorialIndex;
    }

    [[nodiscard]] std::int32_t TutorialIndex() const { return _tutorialIndex; }
    // For triggers made in code (tools and tests).
    void SetTutorialIndex(std::int32_t index) { _tutorialIndex = index; }

private:
    std::int32_t _tutorialIndex = 0;
};

}  // namespace Velora
