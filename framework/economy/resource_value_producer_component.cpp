// ResourceValueProducerComponent: the stock change per cycle, its speed bonus, and the trigger's registration.
#include "framework/economy/resource_value_producer_component.h"

#include "framework/economy/resource_value_producer_component_event.h"
#include "framework/economy/resource_value_producer_component_trigger.h"
#include "framework/level/bonus_modifiers.h"
#include "framework/level/resource_value_producer_speed_bonus.h"

// Turns each completed cycle into stock changes and keeps the production speed in step with the
// bonuses. Activation runs the base class first, then subscribes to BonusEvent and computes the
// speed; a matching bonus event computes it again, and deactivation unsubscribes.
VELORA_REGISTER_CLASS(Tessel::ResourceValueProducerComponent)
VELORA_REGISTER_CLASS(Tessel::ResourceValueProducerComponentTrigger)

namespace Tessel {

// Points into the current record, so don't keep it across a state change.
const std::vector<ResourceValue>* ResourceValueProducerComponent::ResourceValues() const {
    const ResourceValueProducerComponentState* state = CurrentState();
    return state != nullptr ? &state->ResourceValues() : nullptr;
}

void ResourceValueProducerComponent::ActivateCurrentState() {
    BaseProducerComponent::ActivateCurrentState();
    if (EventManager* hub = EventManager::Instance()) {
        // Removing first leaves a single subscription when a state is activated again without a
        // deactivation in between.
        hub->RemoveEventListener<BonusEvent>(this, &ResourceValueProducerComponent::OnBonusEvent);
        hub->AddEventListener<BonusEvent>(this, &ResourceValueProducerComponent::OnBonusEvent);
    }
    // Catches up with bonuses that changed while this component was not listening.
    RefreshResultSpeedBonus();
}

void ResourceValueProducerComponent::DeactivateCurrentState() {
    BaseProducerComponent::DeactivateCurrentState();
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<BonusEvent>(this, &ResourceValueProducerComponent::OnBonusEvent);
    }
}

// Without a record or a running level the stock stays as it is, but Produced is still announced.
// It goes out after the stock calls, so its listeners run once the whole list has been applied.
void ResourceValueProducerComponent::Produce() {
    if (const std::vector<ResourceValue>* values = ResourceValues()) {
        if (Level* level = Level::Instance()) {
            // A copy: a listener of the stock events could change the component's records.
            const std::vector<ResourceValue> produced = *values;
            for (const ResourceValue& value : produced) level->ModifyResourceCount(value);
        }
    }
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(ResourceValueProducerComponentEvent(ResourceValueProducerComponentEventType::Produced,
                                                               Engine::Ref<ResourceValueProducerComponent>(this)));
    }
}

void ResourceValueProducerComponent::RefreshResultSpeedBonus() {
    const LevelObject* levelObject = GetLevelObject();
    // Without a level object there is nothing for a bonus to affect, so the speed stays neutral at
    // 1.
    SetSpeedModifier(levelObject != nullptr ? CombinedSpeedModifier<ResourceValueProducerSpeedBonus>(*levelObject)
                                            : 1.0f);
    BaseProducerComponent::RefreshResultSpeedBonus();
}

void ResourceValueProducerComponent::OnBonusEvent(const BonusEvent& bonusEvent) {
    // The cast gives null for an empty target or another class of bonus, and such events are
    // ignored.
    const auto* bonus = dynamic_cast<const ResourceValueProducerSpeedBonus*>(bonusEvent.Target().Get());
    const LevelObject* levelObject = GetLevelObject();
    if (bonus == nullptr || levelObject == nullptr || !IsBonusAffecting(*bonus, *levelObject)) return;
    // Recomputes the whole modifier instead of applying this one bonus, so a repeated event cannot
    // count it twice.
    RefreshResultSpeedBonus();
}

}  // namespace Tessel
