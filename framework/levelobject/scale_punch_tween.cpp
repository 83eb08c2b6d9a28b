// ScalePunchTween: building the punch sequence.
#include "framework/levelobject/scale_punch_tween.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "framework/levelobject/tween_component.h"

namespace Tessel {

// Turns the asset's settings into an unstarted sequence of two scale tweens, up and back, with an
// optional pause after them. Settings are checked first; then the object's current scale is read
// and shared by both tweens and their kill handler. The abstract base class is registered here as
// well.
VELORA_REGISTER_CLASS(ScriptableTween)
VELORA_REGISTER_CLASS(ScalePunchTween)

std::optional<Engine::Sequence> ScalePunchTween::GetTweenSequenceFor(TweenComponent& component) const {
    // Finiteness is tested separately because NaN compares false with <= 0 and would pass.
    if (!std::isfinite(_duration) || _duration <= 0.0f || !std::isfinite(_punchScale) || _punchScale <= 0.0f) {
        return std::nullopt;
    }
    Engine::GameObject& object = component.GetGameObject();
    Engine::Transform& transform = object.GetTransform();
    const Engine::Vec3 rest = transform.LocalScale();
    // With the defaults, 0.4 s gives two halves of 0.2 s, and a rest scale of 2 peaks at 2.4.
    const float half = _duration * 0.5f;
    // Back to the rest scale when the punch is cut short; nothing once the object is gone.
    auto restore = [objectRef = Engine::Ref<Engine::GameObject>(&object), rest] {
        // A handle is captured, not a reference, because the kill may come after the object is
        // destroyed.
        if (Engine::GameObject* alive = objectRef.Get()) alive->GetTransform().SetLocalScale(rest);
    };
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence
        .Append(
            Engine::Tween::ScaleTo(transform, rest * _punchScale, half).SetEase(Engine::Ease::OutQuad).OnKill(restore))
        .Append(Engine::Tween::ScaleTo(transform, rest, half).SetEase(Engine::Ease::InQuad).OnKill(restore));
    // The pause belongs to the sequence, so it recurs in each loop.
    if (std::isfinite(_interval) && _interval > 0.0f) sequence.AppendInterval(_interval);
    sequence.SetLoops(_loops)
        .SetDelay(std::isfinite(_delay) && _delay > 0.0f ? _delay : 0.0f)
        .SetTimeMode(_realTime ? Engine::TweenTime::Real : Engine::TweenTime::Scaled)
        .SetTarget(object);
    return sequence;
}

}  // namespace Tessel
