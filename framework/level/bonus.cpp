// Bonus: payment, activation with the duration routine on the level, deactivation, and the bonus classes'
// registration and content checks.
#include "framework/level/bonus.h"

#include <algorithm>
#include <string>

#include "engine/content/content_checks.h"
#include "engine/log/log.h"
#include "framework/core/event_manager.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/bonus_event.h"
#include "framework/level/level.h"
#include "framework/level/level_object_bonus.h"
#include "framework/level/level_resource_freeze_bonus.h"
#include "framework/level/level_time_bonus.h"
#include "framework/level/level_time_speed_bonus.h"
#include "framework/level/object_producer_speed_bonus.h"
#include "framework/level/resource_value_producer_speed_bonus.h"
#include "framework/level/runner_speed_bonus.h"
#include "framework/level/speed_bonus.h"
#include "framework/level/task_cost_reduce_bonus.h"
#include "framework/level/work_resources_bonus.h"
#include "framework/level/work_speed_bonus.h"
#include "framework/level/worker_speed_bonus.h"

// Takes a bonus through its active life on the running level. Activate checks the costs, takes
// them from the stock, registers the bonus with the level and announces it; a continuous bonus
// then gets a routine on the level that calls Deactivate when its time is up. Deactivate stops
// that routine, takes the bonus off the level and announces the end. The content check reports bad
// types and costs without a kind, and the run-time path copes with the same two cases by logging
// and going on.
VELORA_REGISTER_CLASS(Tessel::Bonus)
VELORA_REGISTER_CLASS(Tessel::LevelTimeBonus)
VELORA_REGISTER_CLASS(Tessel::LevelTimeSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::LevelResourceFreezeBonus)
VELORA_REGISTER_CLASS(Tessel::TaskCostReduceBonus)
VELORA_REGISTER_CLASS(Tessel::LevelObjectBonus)
VELORA_REGISTER_CLASS(Tessel::SpeedBonus)
VELORA_REGISTER_CLASS(Tessel::WorkSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::WorkerSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::RunnerSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::ObjectProducerSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::ResourceValueProducerSpeedBonus)
VELORA_REGISTER_CLASS(Tessel::WorkResourcesBonus)

namespace Tessel {

namespace {

void Dispatch(const BaseEvent<>& event) {
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(event);
}

bool IsKnownType(BonusType type) { return type == BonusType::Continuous || type == BonusType::Endless; }

// Waits on the level behaviour, so it pauses with the level's scaled time and dies with the level.
Engine::Routine EndAfterDuration(Engine::Ref<Bonus> bonus, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // The bonus is looked up again after the wait because it may be gone by then. Deactivate runs
    // inside this routine and stops it through the stored handle, so nothing placed after this
    // call can be relied on to run.
    if (Bonus* alive = bonus.Get()) alive->Deactivate();
}

void CheckBonus(const Bonus& bonus, Engine::ContentLoadContext& context) {
    if (!IsKnownType(bonus.Type())) {
        Engine::LoadContext::Scope field(context, "_type");
        context.Error("unknown bonus type " + std::to_string(static_cast<std::int32_t>(bonus.Type())) +
                      " (Continuous or Endless)");
    }
    const std::vector<TaskCost>& costs = bonus.Costs();
    for (std::size_t i = 0; i < costs.size(); ++i) {
        // Only costs without a kind are reported. The nested scopes name the place, so the third
        // cost is found under _costs, 2, _resource.
        if (costs[i].Resource() != nullptr) continue;
        Engine::LoadContext::Scope field(context, "_costs");
        Engine::LoadContext::Scope item(context, i);
        Engine::LoadContext::Scope kind(context, "_resource");
        context.Error("a bonus cost needs a resource kind (the cost is skipped)");
    }
}

const Engine::ContentCheckRegistration kBonusCheck{&CheckBonus};

}  // namespace

Bonus::~Bonus() = default;

bool Bonus::HasKind(const TaskCost& cost) const {
    if (cost.Resource() != nullptr) return true;
    // CostsAvailable and the payment loop both come here, so without the flag one broken cost
    // would be logged several times per activation. The flag is mutable because the check is
    // const.
    if (!_missingKindReported) {
        _missingKindReported = true;
        Engine::Log::Error("Bonus cost without a resource in bonus " + Name() + "; the cost is skipped", this);
    }
    return false;
}

bool Bonus::CostsAvailable() const {
    // A cost without a kind counts as available, so it never blocks the bonus. An empty list gives
    // true.
    return std::all_of(_costs.begin(), _costs.end(),
                       [this](const TaskCost& cost) { return !HasKind(cost) || cost.IsAvailable(); });
}

void Bonus::Activate() {
    Level* level = Level::Instance();
    // All costs are tested before the first is paid, so a refusal leaves the stock as it was.
    if (level == nullptr || !CostsAvailable()) return;
    for (const TaskCost& cost : _costs) {
        // Worker costs had to be available above, but nothing is deducted for them.
        if (!HasKind(cost) || dynamic_cast<const WorkerResource*>(cost.Resource()) != nullptr) continue;
        // A cost of 50 becomes a change of -50. The level may still drop it if a freeze bonus
        // covers it.
        level->ModifyResourceCount(cost.Resource(), -static_cast<float>(cost.ResourceCount()));
    }
    PerformActivation();
    // Registration follows payment, so a freeze bonus activated for the first time does not freeze
    // its own cost. It precedes the event, so listeners that query the level see the bonus already
    // in effect.
    level->AddBonus(this);
    Dispatch(BonusEvent(BonusEventType::Activated, Engine::Ref<Bonus>(this)));
    switch (_type) {
        case BonusType::Endless:
            // Both known types return from inside the switch; only an unknown value reaches the
            // error below it.
            return;
        case BonusType::Continuous:
            // On an inactive level no routine is started, and the bonus then lasts until something
            // else calls Deactivate.
            if (level->GetGameObject().ActiveInHierarchy()) {
                _bonusCoroutineOwner = level;
                _bonusCoroutine = level->StartRoutine(EndAfterDuration(Engine::Ref<Bonus>(this), _duration));
            }
            return;
    }
    Engine::Log::Error("Unknown bonus type " + std::to_string(static_cast<std::int32_t>(_type)) + " of bonus " +
                           Name() + "; it stays active until deactivated",
                       this);
}

void Bonus::Deactivate() {
    PerformDeactivation();
    // The handle belongs to the behaviour that started the routine, so that one is asked to stop
    // it, not whichever level is current now. The owner is null when no routine was started or the
    // level is gone.
    if (Engine::Behaviour* owner = _bonusCoroutineOwner.Get()) owner->StopRoutine(_bonusCoroutine);
    _bonusCoroutine = {};
    _bonusCoroutineOwner.Reset();
    // Removal comes before the event, so listeners that recompute their modifiers no longer count
    // this bonus.
    if (Level* level = Level::Instance()) level->RemoveBonus(this);
    Dispatch(BonusEvent(BonusEventType::Deactivated, Engine::Ref<Bonus>(this)));
}

}  // namespace Tessel
