// ObjectProducerComponent: a producer that puts objects out (at an output point or at fixed positions) every cycle.
#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/economy/base_producer_component.h"
#include "framework/economy/object_producer_component_state.h"
#include "framework/economy/object_producer_event.h"
#include "framework/economy/producer_callback_list.h"
#include "framework/level/bonus_event.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/navigation/nav_graph_point.h"

namespace Tessel {

// Activation (in this order): the base activation (which may already start a cycle and announce StartProduce);
// listening for BonusEvent and LevelObjectEvent; the produced set cleared; with a `_nearestPointTag`, the output
// point becomes the NavGraphPoint of the tagged scene object nearest to the producer (straight-line distance,
// the first found on ties; none when that object has no point) — a record without the tag keeps the previous
// output point; with a `_basePointTag`, the base point becomes the NavGraphPoint of the first tagged object
// that has one; the speed modifier (ObjectProducerSpeedBonus) is refreshed. Every cycle start announces
// StartProduce, every step UpdateProgress.
//
// A completed cycle:
// - when there is an output point and no route leads from it to the base point with blockers respected, the
//   cycle is wasted: Produced is announced, the produced set is cleared and a new cycle starts at once (with its
//   StartProduce), nothing is made;
// - otherwise every description's template is copied under the producer's parent (keeping local placement),
//   placed at the output point, or else at the record's positions in turn (wrapping; each cycle starts at the
//   first), and added to the produced set; a level object copy enters the description's state. Then Produced is
//   announced and production stops; under ContinuousProducingWithoutWaitGathering the set is cleared and the
//   next cycle starts at once.
//
// Gathering: a produced object that is disabled (LevelObjectEvent Disabled) or destroyed leaves the set; when the
// set becomes empty that way and the rule is not OneTimeProducing, a new cycle starts and ProductionPickHandler
// is invoked with the producer.
class ObjectProducerComponent : public BaseProducerComponent<ObjectProducerComponentState> {
    VELORA_CLASS(ObjectProducerComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ObjectProducerComponent>& f) { DeclareProducerFields(f); }

    // Class-wide: subscribers hear every producer whose produced objects have all been collected.
    static ProducerCallbackList& ProductionPickHandler();

    [[nodiscard]] NavGraphPoint* BasePosition() const { return _basePosition.Get(); }
    void SetBasePosition(NavGraphPoint* point) { _basePosition = point; }
    [[nodiscard]] NavGraphPoint* OutPosition() const { return _outPosition.Get(); }
    void SetOutPosition(NavGraphPoint* point) { _outPosition = point; }
    // The last event the producer announced.
    [[nodiscard]] ObjectProducerEventType ProducerState() const { return _producerState; }
    void SetProducerState(ObjectProducerEventType state) { _producerState = state; }
    // The living objects made by the current cycle, in the order they were made.
    [[nodiscard]] std::vector<Engine::GameObject*> ProducedObjects() const;

    // The current record's descriptions, or null without a record.
    [[nodiscard]] const std::vector<ProducedObjectDescription>* ObjectsToBeProduced() const;
    // The output point's scene object, or null.
    [[nodiscard]] Engine::GameObject* GetProducrionPoint() const;
    // Progress = 1: the next step completes the cycle.
    void FinishProducing() { SetProgress(1.0f); }

    void StartProducing() override;
    void Awake() override;

protected:
    void ActivateCurrentState() override;
    void DeactivateCurrentState() override;
    void Produce() override;
    void DispatchUpdateEvent() override;
    void RefreshResultSpeedBonus() override;

private:
    void OnBonusEvent(const BonusEvent& bonusEvent);
    void OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent);
    void Announce(ObjectProducerEventType eventType);
    [[nodiscard]] bool IsRouteToBaseBlocked() const;
    void FindPoints(const ObjectProducerComponentState& state);

    std::vector<Engine::Ref<Engine::GameObject>> _producedObjects;
    Engine::Ref<NavGraphPoint> _basePosition;
    Engine::Ref<NavGraphPoint> _outPosition;
    ObjectProducerEventType _producerState = ObjectProducerEventType::StartProduce;
};

}  // namespace Tessel
