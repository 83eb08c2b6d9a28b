// HealthComponent: a level object's health in some states, changed by clicks and by health areas.
#pragma once

#include "engine/math/vector.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/health_component_state.h"
#include "framework/levelobject/health_component_state_type.h"
#include "framework/levelobject/i_component_affected_by_area.h"

namespace Tessel {

class LevelMouseEvent;

// Each activation sets the health to the record's maximum and announces HealthChanged. A DamagedByClick record
// also listens for presses on its own level object while it is current: each MouseDown takes `_clickDamage`.
// Every Modify (also one that changes nothing) announces HealthChanged, so triggers on the health value see
// every change (a HealthComponentTrigger with LessOrEqual 0 on a transition turns damage into a state change).
class HealthComponent : public BaseComponent<HealthComponentState, HealthComponentStateType>,
                        public IComponentAffectedByArea {
    VELORA_CLASS(HealthComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<HealthComponent>& f) { DeclareComponentFields(f); }

    // 0 until the first activation.
    [[nodiscard]] float CurrentHealth() const { return _currentHealth; }
    // The current record's values, 0 without one.
    [[nodiscard]] float MaximumHealth() const;
    [[nodiscard]] float ClickDamage() const;

    // Without a current record nothing happens. Otherwise the health becomes CurrentHealth + value held to
    // [0, MaximumHealth] (0 when the maximum is negative) and HealthChanged is announced.
    void Modify(float value);

    // The object's world position.
    [[nodiscard]] Engine::Vec3 AffectedPoint() const override { return GetGameObject().GetTransform().Position(); }

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override;

private:
    void OnLevelMouseEvent(const LevelMouseEvent& mouseEvent);
    void Announce();

    float _currentHealth = 0.0f;
};

}  // namespace Tessel
