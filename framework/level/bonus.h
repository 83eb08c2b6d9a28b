// Bonus: an authored advantage on a level (more time, a slower clock, frozen stock, cheaper or faster work).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/asset/enum_members.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/economy/task_cost.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class BonusType : std::int32_t {
    // Ends by itself after its duration.
    Continuous = 0,
    // Lasts until deactivated (or until the level ends).
    Endless = 1,
};
static_assert(static_cast<std::int32_t>(BonusType::Continuous) == 0);
static_assert(static_cast<std::int32_t>(BonusType::Endless) == 1);
VELORA_ENUM_MEMBERS(BonusType, Continuous, Endless)

// Authored fields, in order: `_type`, `_duration` (seconds of scaled game time a continuous bonus lasts) and
// `_costs` (what activation pays; worker costs are required but not consumed).
//
// A bonus asset is one object for the whole run. While active it is registered with the running level
// (Level::AddBonus), where the level and the components find it by class (Level::GetBonuses<T>) and combine
// it with the others of its class; none of them knows where it came from.
//
// Activate(): nothing without a running level; when every cost is available — pay (each non-worker cost leaves the
// stock through Level::ModifyResourceCount, freeze rules included; costs without a kind are skipped and logged),
// PerformActivation(), Level::AddBonus, BonusEvent Activated; then, for a continuous bonus, a routine on the
// level behaviour waits Duration seconds of scaled game time (so it pauses with the level and ends with
// it) and calls Deactivate(). A type outside Continuous and Endless is logged as an error after the
// announcement and the bonus stays active until deactivated. Missing costs refuse silently. Activating an
// active bonus pays again and restarts nothing; the latest duration routine is the one Deactivate stops.
//
// Deactivate(): PerformDeactivation(), the pending duration routine stopped, Level::RemoveBonus, BonusEvent
// Deactivated (also when the bonus was not active).
class Bonus : public Engine::Asset {
    VELORA_CLASS(Bonus, Engine::Asset)

public:
    Bonus() = default;
    ~Bonus() override = 0;

    static void DeclareFields(Engine::Fields<Bonus>& f) {
        f.Add("_type", &Bonus::_type).Add("_duration", &Bonus::_duration).Add("_costs", &Bonus::_costs);
    }

    [[nodiscard]] BonusType Type() const { return _type; }
    void SetType(BonusType type) { _type = type; }
    [[nodiscard]] float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    [[nodiscard]] const std::vector<TaskCost>& Costs() const { return _costs; }
    void SetCosts(std::vector<TaskCost> costs) { _costs = std::move(costs); }

    void Activate();
    void Deactivate();
    // Whether every cost is available (TaskCost::IsAvailable; true for no costs). Costs without a kind are
    // skipped (logged once per bonus).
    [[nodiscard]] bool CostsAvailable() const;

protected:
    // Hooks of activation and deactivation; they do nothing in the bonus classes of the framework.
    virtual void PerformActivation() {}
    virtual void PerformDeactivation() {}

private:
    [[nodiscard]] bool HasKind(const TaskCost& cost) const;

    BonusType _type = BonusType::Continuous;
    float _duration = 0.0f;
    std::vector<TaskCost> _costs;

    Engine::RoutineHandle _bonusCoroutine;
    Engine::Ref<Engine::Behaviour> _bonusCoroutineOwner;
    mutable bool _missingKindReported = false;
};

}  // namespace Tessel
