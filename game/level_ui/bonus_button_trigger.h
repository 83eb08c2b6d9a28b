// BonusButtonTrigger: counts bonus button events of the listed bonuses.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "framework/level/bonus.h"
#include "game/level_ui/bonus_button_event.h"

namespace Velora {

// `possibleBonuses`: the bonuses whose buttons count; an empty list counts every bonus. Counted with the
// general handler.
class BonusButtonTrigger : public Tessel::Trigger<BonusButtonEvent, BonusButtonEventType, Engine::Ref<Tessel::Bonus>> {
    VELORA_CLASS(BonusButtonTrigger, Tessel::BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<BonusButtonTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("possibleBonuses", &BonusButtonTrigger::possibleBonuses);
    }

    [[nodiscard]] const std::vector<Engine::Ref<Tessel::Bonus>>& PossibleBonuses() const { return possibleBonuses; }
    // Replaces the whole list; passing an empty one makes the trigger count every bonus.
    void SetPossibleBonuses(std::vector<Engine::Ref<Tessel::Bonus>> bonuses) { possibleBonuses = std::move(bonuses); }

    // With an empty list even a null bonus fits. With a filled list null never fits, and testing
    // it first also keeps a list entry that has become null from matching an event without a
    // bonus.
    [[nodiscard]] bool ContainsBonus(const Tessel::Bonus* bonus) const {
        if (possibleBonuses.empty()) return true;
        return bonus != nullptr &&
               std::any_of(possibleBonuses.begin(), possibleBonuses.end(),
                           [bonus](const Engine::Ref<Tessel::Bonus>& entry) { return entry == bonus; });
    }

    // Decides by the event's bonus alone. The subtype is not looked at here, so with only bonus A
    // listed, its activation, readiness and deactivation all fit, and the same events of bonus B
    // do not.
    [[nodiscard]] bool EventFitsConditions(const BonusButtonEvent& triggerEvent,
                                           const Handler& /*triggerHandler*/) const override {
        return ContainsBonus(triggerEvent.Target().Get());
    }

private:
    std::vector<Engine::Ref<Tessel::Bonus>> possibleBonuses;
};

}  // namespace Velora
