// BonusTrigger: counts activations or deactivations of the listed bonuses.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/trigger.h"
#include "framework/core/trigger_handler.h"
#include "framework/level/bonus.h"
#include "framework/level/bonus_event.h"

namespace Tessel {

class BonusTrigger;

// The general handler.
using BonusTriggerHandler = TriggerHandler<BonusEvent, BonusEventType, Engine::Ref<Bonus>>;

// `_possibleBonuses`: the bonuses that count; an empty list counts every bonus.
class BonusTrigger : public Trigger<BonusEvent, BonusEventType, Engine::Ref<Bonus>> {
    VELORA_CLASS(BonusTrigger, BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<BonusTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_possibleBonuses", &BonusTrigger::_possibleBonuses);
    }

    [[nodiscard]] const std::vector<Engine::Ref<Bonus>>& PossibleBonuses() const { return _possibleBonuses; }
    void SetPossibleBonuses(std::vector<Engine::Ref<Bonus>> bonuses) { _possibleBonuses = std::move(bonuses); }

    // Every bonus when the list is empty, else the listed ones.
    [[nodiscard]] bool ContainsBonus(const Bonus* bonus) const {
        if (_possibleBonuses.empty()) return true;
        return bonus != nullptr && std::any_of(_possibleBonuses.begin(), _possibleBonuses.end(),
                                               [bonus](const Engine::Ref<Bonus>& entry) { return entry == bonus; });
    }

    [[nodiscard]] bool EventFitsConditions(const BonusEvent& triggerEvent,
                                           const Handler& /*triggerHandler*/) const override {
        return ContainsBonus(triggerEvent.Target().Get());
    }

private:
    std::vector<Engine::Ref<Bonus>> _possibleBonuses;
};

}  // namespace Tessel
