// TweenComponent: plays an authored tween on a level object when it enters some states.
#pragma once

#include <cstdint>

#include "engine/tween/sequence.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/tween_component_event.h"
#include "framework/levelobject/tween_component_state.h"
#include "framework/levelobject/tween_component_state_type.h"

namespace Tessel {

// Activation asks the record's ScriptableTween for a sequence for this component; when it gives one, the sequence
// plays and TweenStart is announced, and its completion announces TweenComplete. The sequence is forgotten when it
// ends (completed, or killed — also when the object is destroyed). Deactivation kills the running sequence.
class TweenComponent : public BaseComponent<TweenComponentState, TweenComponentStateType> {
    VELORA_CLASS(TweenComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<TweenComponent>& f) { DeclareComponentFields(f); }

    // The running sequence (an empty or ended handle when none runs).
    [[nodiscard]] const Engine::Sequence& TweenSequence() const { return _tweenSequence; }

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override;

private:
    void Announce(TweenComponentEventType eventType);

    Engine::Sequence _tweenSequence;
    // Tells the callbacks of a sequence that was replaced meanwhile from those of the running one.
    std::uint32_t _sequenceSerial = 0;
};

}  // namespace Tessel
