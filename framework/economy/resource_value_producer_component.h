// ResourceValueProducerComponent: a producer that adds resource values to the level's stock every cycle.
#pragma once

#include <vector>

#include "framework/economy/base_producer_component.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_producer_component_state.h"
#include "framework/level/bonus_event.h"

namespace Tessel {

// Each completed cycle changes the running level's count of every value's kind by its count, in order
// (Level::ModifyResourceCount, freeze rules included), then announces Produced. SpeedModifier is the product
// of the active ResourceValueProducerSpeedBonus bonuses affecting the level object, recomputed at activation
// and on every such bonus's BonusEvent.
class ResourceValueProducerComponent : public BaseProducerComponent<ResourceValueProducerComponentState> {
    VELORA_CLASS(ResourceValueProducerComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ResourceValueProducerComponent>& f) { DeclareProducerFields(f); }

    // The current record's values, or null without a record.
    [[nodiscard]] const std::vector<ResourceValue>* ResourceValues() const;

protected:
    void ActivateCurrentState() override;
    void DeactivateCurrentState() override;
    void Produce() override;
    void RefreshResultSpeedBonus() override;

private:
    void OnBonusEvent(const BonusEvent& bonusEvent);
};

}  // namespace Tessel
