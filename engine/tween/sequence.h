// Sequence: tweens and callbacks placed on one timeline and played as one tween.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween_handle.h"

namespace Engine {

// Built before it starts (it starts playing like a tween: from the next tween step of the frame);
// once it has started it cannot be changed. Parts are tweens that have not started yet and
// belong to no other sequence; their own clock and pause state no longer apply (the sequence's do).
// A part whose target is destroyed kills the whole sequence. Placement:
//   Append(t)           at the current end of the timeline;
//   Join(t)             at the start of the last part added (tween or callback);
//   Insert(at, t)       at `at` seconds, whatever else is there;
//   AppendInterval(s)   moves the end by `s` seconds;
//   AppendCallback(f)   a call at the current end; InsertCallback(at, f) a call at `at`.
// Parts at the same time play in the order they were added. Misuse (an ended or started tween, one
// already in a sequence, a started sequence) is logged and leaves the sequence unchanged.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    static Sequence Create();

    Sequence Append(const TweenHandle& tween);
    Sequence Join(const TweenHandle& tween);
    Sequence Insert(float at, const TweenHandle& tween);
    Sequence AppendInterval(float seconds);
    Sequence AppendCallback(std::function<void()> action);
    Sequence InsertCallback(float at, std::function<void()> action);

private:
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : TweenOptions(core) {}
};

}  // namespace Engine
