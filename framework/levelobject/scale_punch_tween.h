// ScalePunchTween: a tween asset that makes an object swell and shrink back (the "look here" punch of objects).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/asset/field.h"
#include "framework/levelobject/scriptable_tween.h"

namespace Tessel {

// One punch: the local scale eases out to `_punchScale` × the scale the object has when the sequence is made, over
// the first half of `_duration`, and eases back over the second half; then `_interval` seconds of rest. The punch
// plays `_loops` times (-1: until the state is left) after `_delay` seconds, on game time (held by pause, scaled
// by game speed) unless `_realTime` is set. Cut short (the state was left, the sequence killed), it puts the
// object's scale back where it started, so repeated activations never let the scale drift. A non-positive or
// non-finite `_duration` or `_punchScale` makes no sequence.
class ScalePunchTween final : public ScriptableTween {
    VELORA_CLASS(ScalePunchTween, ScriptableTween)

public:
    static void DeclareFields(Engine::Fields<ScalePunchTween>& f) {
        f.Add("_punchScale", &ScalePunchTween::_punchScale)
            .Add("_duration", &ScalePunchTween::_duration)
            .Add("_interval", &ScalePunchTween::_interval)
            .Add("_loops", &ScalePunchTween::_loops)
            .Add("_delay", &ScalePunchTween::_delay)
            .Add("_realTime", &ScalePunchTween::_realTime);
    }

    [[nodiscard]] std::optional<Engine::Sequence> GetTweenSequenceFor(TweenComponent& component) const override;

    [[nodiscard]] float PunchScale() const { return _punchScale; }
    void SetPunchScale(float punchScale) { _punchScale = punchScale; }
    [[nodiscard]] float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    [[nodiscard]] float Interval() const { return _interval; }
    void SetInterval(float interval) { _interval = interval; }
    [[nodiscard]] std::int32_t Loops() const { return _loops; }
    void SetLoops(std::int32_t loops) { _loops = loops; }
    [[nodiscard]] float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    [[nodiscard]] bool RealTime() const { return _realTime; }
    void SetRealTime(bool realTime) { _realTime = realTime; }

private:
    float _punchScale = 1.2f;
    float _duration = 0.4f;
    float _interval = 0.0f;
    std::int32_t _loops = 1;
    float _delay = 0.0f;
    bool _realTime = false;
};

}  // namespace Tessel
