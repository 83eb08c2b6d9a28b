// TweenCore: the state and timeline shared by a single tween and a sequence (internal to engine/tween).
#pragma once

#include <functional>
#include <memory>

#include "engine/object/ref.h"
#include "engine/tween/tween_time.h"

namespace Engine {

class Object;

namespace detail {

// One tween or sequence. Local time runs from 0 to Span() = delay + cycle × loops and only forward.
// A tween ends exactly once: completed (OnComplete runs) or killed (OnKill runs), never both.
// Top-level cores are driven by the TweenSystem; cores inside a sequence (parent set) are driven by
// it and cannot be controlled on their own.
class TweenCore {
public:
    enum class Ending : std::uint8_t { None, Completed, Killed };
    // Slack for comparing sums of frame times with round targets (as the routine waits do).
    static constexpr double kSlack = 1e-6;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // ---- Settings ----
    double delay = 0.0;
    int loops = 1;  // < 0: forever (once inside a sequence)
    TweenTime timeMode = TweenTime::Real;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;
    bool paused = false;
    TweenCore* parent = nullptr;

    void Bind(Object& target);
    [[nodiscard]] Object* Target() const { return _target.Get(); }

    // ---- Timeline ----
    [[nodiscard]] virtual double CycleDuration() const = 0;
    [[nodiscard]] double EffectiveLoops() const;
    [[nodiscard]] double Span() const;
    [[nodiscard]] double Position() const { return _position; }
    [[nodiscard]] bool Started() const { return _started; }
    [[nodiscard]] bool HasEnded() const { return _ending != Ending::None; }
    [[nodiscard]] Ending GetEnding() const { return _ending; }
    [[nodiscard]] TweenCore& Root();
    [[nodiscard]] bool RootEnded() { return Root().HasEnded(); }

    // Moves forward to local time `t` (snapped to the end within the slack), applying values and
    // running nested callbacks in timeline order. Going back is ignored.
    void Goto(double t);
    // The end of the current cycle: where completing jumps to.
    [[nodiscard]] double CompletionPoint() const;
    // Back to time 0 for another cycle of the enclosing sequence; captured start values are kept.
    virtual void Rewind();

    // ---- Targets ----
    [[nodiscard]] bool OwnTargetAlive() const { return !_bound || static_cast<bool>(_target); }
    // The own target and those of the parts still to play are alive.
    [[nodiscard]] virtual bool TargetsAlive() const { return OwnTargetAlive(); }
    // Bound to `object`, to one of its components, or (sequences) a part is.
    [[nodiscard]] virtual bool Involves(const Object& object) const;

    // ---- Driving a top-level tween (the system and the handles) ----
    void Step(double delta);
    void RequestComplete();
    void RequestKill();

    // ---- Endings ----
    void EndCompleted();
    void EndKilled();

protected:
    // Called once, when local time first reaches the delay: capture start values here.
    virtual void Begin() {}
    // Shows cycle time `c` in [0, cycle × loops].
    virtual void AdvanceTo(double c) = 0;
    // Kills the parts that have not ended (sequences), before the own OnKill runs.
    virtual void KillParts() {}
    // Runs an action with the tween as the log context; a failure is logged and the action goes on.
    void Fire(const std::function<void()>& action, const char* what) const;

private:
    // Runs a move of the timeline and then ends the tween when it reached its end or was asked to
    // complete meanwhile. A failure in a getter or setter kills the tween.
    void Drive(double to, bool completing);

    Ref<Object> _target;
    bool _bound = false;
    double _position = 0.0;
    bool _started = false;
    bool _busy = false;
    bool _completeRequested = false;
    Ending _ending = Ending::None;
};

}  // namespace detail
}  // namespace Engine
