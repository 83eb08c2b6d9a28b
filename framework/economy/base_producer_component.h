// BaseProducerComponent<T>: the timed production cycle shared by the resource and object producers.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/core/inherited_field.h"
#include "framework/economy/base_producer_component_state.h"
#include "framework/economy/base_producer_component_state_type.h"
#include "framework/level/level.h"
#include "framework/level/level_event.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/level_object.h"

namespace Tessel {

// Authored fields after `_componentStates`, in order: `_animatorProgressParameter` and
// `_animatorSpeedBonusParameter`, float parameters of the level object's animator that receive the progress
// and the speed modifier (empty for none). T is the member's record, derived from BaseProducerComponentState.
//
// A producer produces only while one of its records is current and the level has started: activation starts a
// cycle at once when the running level has started, else at the next LevelStarted (heard until deactivation).
// Deactivation stops the cycle and resets Progress (and the progress parameter) to 0.
//
// The production routine steps every 0.1 s of scaled time: Progress grows by the elapsed scaled time × the
// time scale when that is above 1 (the cheat speeds) ÷ the record's Time × SpeedModifier, then
// DispatchUpdateEvent(); at Progress >= 1 (less a slack of 1e-4) Produce() runs and Progress returns to 0, and the
// routine ends when there is no record or the record's rule is OneTimeProducing. A Time of 0 or less completes a cycle
// at every step.
template <class T>
class BaseProducerComponent : public BaseComponent<T, BaseProducerComponentStateType> {
public:
    using Base = BaseComponent<T, BaseProducerComponentStateType>;
    static constexpr float kStepSeconds = 0.1f;
    // A cycle is complete once Progress is within this of 1, so that sums of step fractions reach round
    // targets (fifty steps of 0.02 make a cycle of 5 s, not fifty-one).
    static constexpr float kProgressSlack = 1e-4f;

    [[nodiscard]] float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }
    [[nodiscard]] float SpeedModifier() const { return _speedModifier; }
    void SetSpeedModifier(float modifier) { _speedModifier = modifier; }
    [[nodiscard]] const std::string& AnimatorProgressParameter() const { return _animatorProgressParameter; }
    [[nodiscard]] const std::string& AnimatorSpeedBonusParameter() const { return _animatorSpeedBonusParameter; }
    // Whether a production routine runs.
    [[nodiscard]] bool Producing() const { return _productionCoroutine.IsRunning(); }

    // Stops the running cycle, resets Progress and starts a new production routine.
    virtual void StartProducing() {
        StopProducing();
        _progress = 0.0f;
        if (this->GetGameObject().ActiveInHierarchy()) _productionCoroutine = this->StartRoutine(ProductionRoutine());
    }
    void StopProducing() { this->StopRoutine(_productionCoroutine); }

protected:
    template <class Derived>
    static void DeclareProducerFields(Engine::Fields<Derived>& f) {
        Base::DeclareComponentFields(f);
        AddInheritedField(f, "_animatorProgressParameter", &BaseProducerComponent::_animatorProgressParameter);
        AddInheritedField(f, "_animatorSpeedBonusParameter", &BaseProducerComponent::_animatorSpeedBonusParameter);
    }

    void ActivateCurrentState() override {
        const Level* level = Level::Instance();
        if (level != nullptr && level->Started()) {
            StartProducing();
            return;
        }
        if (EventManager* hub = EventManager::Instance()) {
            hub->RemoveEventListener<LevelEvent>(this, &BaseProducerComponent::OnLevelEvent);
            hub->AddEventListener<LevelEvent>(this, &BaseProducerComponent::OnLevelEvent);
        }
    }

    void OnActivationComplete() override {}

    void DeactivateCurrentState() override {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<LevelEvent>(this, &BaseProducerComponent::OnLevelEvent);
        }
        StopProducing();
        _progress = 0.0f;
        SetAnimatorFloat(_animatorProgressParameter, 0.0f);
    }

    // A cycle is complete.
    virtual void Produce() = 0;
    // Called at every step after Progress grew.
    virtual void DispatchUpdateEvent() {}
    // Writes SpeedModifier to the speed parameter; members recompute SpeedModifier first.
    virtual void RefreshResultSpeedBonus() { SetAnimatorFloat(_animatorSpeedBonusParameter, _speedModifier); }

    void SetAnimatorFloat(const std::string& parameter, float value) const {
        if (parameter.empty()) return;
        const LevelObject* levelObject = this->GetLevelObject();
        Engine::Animator* animator = levelObject != nullptr ? levelObject->GetAnimator() : nullptr;
        if (animator != nullptr) animator->SetFloat(parameter, value);
    }

private:
    void OnLevelEvent(const LevelEvent& levelEvent) {
        if (levelEvent.EventSubtype() == LevelEventType::LevelStarted) StartProducing();
    }

    Engine::Routine ProductionRoutine() {
        _lastStepTime = Engine::Time::CurrentTime();
        for (;;) {
            co_await Engine::WaitForSeconds(kStepSeconds);
            const double now = Engine::Time::CurrentTime();
            const auto elapsed = static_cast<float>(now - _lastStepTime);
            _lastStepTime = now;
            const T* state = this->CurrentState();
            if (state != nullptr) {
                const float scale = Engine::Time::TimeScale();
                const float factor = scale > 1.0f ? scale : 1.0f;
                const float cycle = state->Time();
                _progress = cycle > 0.0f ? _progress + elapsed * factor / cycle * _speedModifier : 1.0f;
                DispatchUpdateEvent();
            }
            if (_progress >= 1.0f - kProgressSlack) {
                Produce();
                _progress = 0.0f;
                state = this->CurrentState();
                if (state == nullptr || state->StateType() == BaseProducerComponentStateType::OneTimeProducing) {
                    co_return;
                }
            }
            SetAnimatorFloat(_animatorProgressParameter, _progress);
        }
    }

    std::string _animatorProgressParameter;
    std::string _animatorSpeedBonusParameter;
    float _speedModifier = 1.0f;
    Engine::RoutineHandle _productionCoroutine;
    double _lastStepTime = 0.0;
    float _progress = 0.0f;
};

}  // namespace Tessel
