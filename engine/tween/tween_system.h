// TweenSystem: the per-runtime frame system that plays every tween once per frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/runtime/frame_system.h"

namespace Engine {

class Object;
class Runtime;

namespace detail {
class TweenCore;
}

// One per runtime, made on first use (the first tween or sequence created) and owned by the runtime,
// which destroys it, with the tweens still running, after shutting down (no callback runs then).
// In the frame's animation phase it steps every top-level tween in creation order, scaled tweens by
// the frame's game time, real-time ones by its real time. Tweens created while it steps (from a
// tween callback) are first stepped in the next frame; others created before the animation phase
// (in Update, say) are stepped in the same frame. Ended tweens are let go at the end of the step.
class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(Runtime& runtime);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    // The runtime's system, made and added to it when it has none yet.
    static TweenSystem& Of(Runtime& runtime);
    // The runtime's system, or null when no tween was ever made in it.
    static TweenSystem* Find(const Runtime& runtime);

    void Animate(float scaledDelta) override;

    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Completes every tween running now (callbacks included, in creation order); tweens made by those
    // callbacks keep running.
    void CompleteAll();
    void KillAll();
    // Kills (or completes) every tween bound to `target`, to one of its components, or with a part
    // that is; returns how many.
    std::size_t Kill(const Object& target, bool complete);
    // Top-level tweens and sequences that have not ended.
    [[nodiscard]] std::size_t RunningCount() const;

private:
    template <class Action>
    std::size_t ForEachRunning(Action action);

    Runtime& _runtime;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

}  // namespace Engine
