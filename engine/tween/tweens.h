// Tweens: the tween module's class-wide controls, and its table of contents.
#pragma once

#include <cstddef>

#include "engine/tween/ease.h"          // Ease, EvaluateEase
#include "engine/tween/sequence.h"      // Sequence: Append, Join, Insert, intervals, callbacks
#include "engine/tween/tween.h"         // Tween: To (getter/setter), ScaleTo, MoveTo, ColorTo, FadeTo, …
#include "engine/tween/tween_handle.h"  // TweenHandle: IsActive, Kill, Complete, Pause, Play; settings
#include "engine/tween/tween_system.h"  // TweenSystem: the per-runtime frame system
#include "engine/tween/tween_time.h"    // TweenTime: Real (default) or Scaled

namespace Engine {

class Object;

// Controls over every tween of the current runtime. Each is harmless when no tween was ever made.
class Tweens {
public:
    Tweens() = delete;

    // Completes every running tween at once, with its completion callbacks (on a focus change, say).
    // Tweens made by those callbacks keep running.
    static void CompleteAll();
    // Kills every running tween (OnKill runs).
    static void KillAll();
    // Kills (with `complete`: completes) every tween bound to `target` or to one of its components,
    // and every sequence with such a part; returns how many.
    static std::size_t Kill(const Object& target, bool complete = false);
    // Top-level tweens and sequences that have not ended.
    [[nodiscard]] static std::size_t RunningCount();
};

}  // namespace Engine
