// TweenComponent: starting, announcing and killing the record's tween.
#include "framework/levelobject/tween_component.h"

#include <optional>

#include "engine/object/ref.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/tween_component_event.h"

namespace Tessel {

// Plays the current record's tween and reports its start and completion as events. Activation,
// deactivation and the two sequence callbacks share _tweenSequence and _sequenceSerial: starting a
// sequence or deactivating raises the serial, and a callback acts only while the number it
// captured is still the current one.
VELORA_REGISTER_CLASS(TweenComponent)

void TweenComponent::ActivateCurrentState() {
    const Tessel::ScriptableTween* tween = CurrentState()->ScriptableTween();
    if (tween == nullptr) return;
    std::optional<Engine::Sequence> sequence = tween->GetTweenSequenceFor(*this);
    if (!sequence) return;
    const std::uint32_t serial = ++_sequenceSerial;
    // The callbacks hold a Ref instead of this, because they may run once the component is gone;
    // they test Get for null.
    const Engine::Ref<TweenComponent> self(this);
    _tweenSequence = sequence
                         ->OnComplete([self, serial] {
                             TweenComponent* component = self.Get();
                             if (component == nullptr || component->_sequenceSerial != serial) return;
                             // Emptied before the announcement, so a TweenComplete listener that
                             // reads TweenSequence finds no running one.
                             component->_tweenSequence = {};
                             component->Announce(TweenComponentEventType::TweenComplete);
                         })
                         .OnKill([self, serial] {
                             TweenComponent* component = self.Get();
                             if (component != nullptr && component->_sequenceSerial == serial) {
                                 component->_tweenSequence = {};
                             }
                         });
    _tweenSequence.Play();
    Announce(TweenComponentEventType::TweenStart);
}

void TweenComponent::DeactivateCurrentState() {
    Engine::Sequence running = _tweenSequence;
    _tweenSequence = {};
    // Raised before Kill, so that OnKill sees an outdated number: a sequence started as 5 finds 6
    // and leaves the component alone.
    ++_sequenceSerial;
    running.Kill();
}

void TweenComponent::Announce(TweenComponentEventType eventType) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->DispatchEvent(TweenComponentEvent(eventType, Engine::Ref<TweenComponent>(this)));
    }
}

}  // namespace Tessel
