// UnitsBaseComponent: the units' home base, which knows the runners standing on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/units_base_component_event.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

class RunnerComponent;
class RunnerComponentEvent;

// Values are stored in authored data: never renumber them (there is no member 0).
enum class UnitsBaseStateType : std::int32_t {
    Idle = 1,
};
static_assert(static_cast<std::int32_t>(UnitsBaseStateType::Idle) == 1);
VELORA_ENUM_MEMBERS(UnitsBaseStateType, Idle)

class UnitsBaseComponentState : public BaseComponentState<UnitsBaseStateType> {
public:
    static void DeclareFields(Engine::Fields<UnitsBaseComponentState>& f) { DeclareStateFields(f); }
};

// A runner that announces Idle stands on the base when its foot point (object position + agent center) lies
// within the circle of the base's NavGraphPoint (on the base object, else the first below it); it then joins
// the runners on the base with UnitArrived. A runner on the base that starts running leaves it with UnitLeft.
// Idle announced while the component has no state is checked when a state's activation completes. The
// component hears runners from its enable to its disable; runners are held by handle and a destroyed one is
// no longer counted.
class UnitsBaseComponent final : public BaseComponent<UnitsBaseComponentState, UnitsBaseStateType> {
    VELORA_CLASS(UnitsBaseComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<UnitsBaseComponent>& f) { DeclareComponentFields(f); }

    // The runners on the base (all for no or empty tags; else those whose level object's tags contain them).
    [[nodiscard]] std::int32_t GetUnitsOnBaseCount(const TagCollection* unitTags = nullptr) const;
    [[nodiscard]] bool IsOnBase(const RunnerComponent& runner) const;
    // The arrival check: a runner standing on the base joins the runners on it (UnitArrived).
    void CheckIfRunnerIsHere(RunnerComponent& runnerComponent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override;
    void DeactivateCurrentState() override {}

private:
    void OnRunnerEvent(const RunnerComponentEvent& runnerEvent);
    void Dispatch(UnitsBaseComponentEventType eventType);

    std::vector<Engine::Ref<RunnerComponent>> _runnersToCheckOnStart;
    std::vector<Engine::Ref<RunnerComponent>> _runnersOnBase;
};

}  // namespace Tessel
