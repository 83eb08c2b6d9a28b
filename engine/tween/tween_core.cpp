// TweenCore: timeline movement, completion, killing and failure handling of one tween or sequence.
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace Engine::detail {

// Moves one timeline forward and decides how it ends. Step (once a frame) and RequestComplete both
// go through Drive, which calls Goto to apply values and callbacks and then checks whether the
// tween is finished. Callbacks may end or complete the tween in the middle of a move, so Goto
// looks at the root again after each stage, and _busy turns a nested completion into a request for
// later. Whichever ending sets _ending first wins, since EndCompleted and EndKilled return at once
// afterwards.
void TweenCore::Bind(Object& target) {
    _target = &target;
    _bound = true;
}

double TweenCore::EffectiveLoops() const {
    // Forever only where something can stop it: at the top level and with a cycle that takes time.
    if (loops < 0) return (parent == nullptr && CycleDuration() > 0.0) ? std::numeric_limits<double>::infinity() : 1.0;
    return static_cast<double>(std::max(loops, 1));
}

double TweenCore::Span() const {
    const double loopsCount = EffectiveLoops();
    const double cycle = CycleDuration();
    if (std::isinf(loopsCount)) return loopsCount;
    // Delay 1, cycle 2 and 3 loops give 7; the delay counts once, not per loop.
    return delay + cycle * loopsCount;
}

TweenCore& TweenCore::Root() {
    TweenCore* core = this;
    while (core->parent != nullptr) core = core->parent;
    return *core;
}

void TweenCore::Goto(double t) {
    const double span = Span();
    // Snapping to the exact span lets Drive compare without slack: with a span of 1, a time of
    // 0.9999995 becomes 1 and the tween ends.
    if (t + kSlack >= span) t = span;
    // Before the start an equal time still passes, so a tween without delay can begin at time 0.
    if (_started && t <= _position) return;
    _position = std::max(t, 0.0);
    if (_position + kSlack < delay) return;
    if (!_started) {
        _started = true;
        Begin();
        if (RootEnded()) return;
    }
    // The slack above can let a position just short of the delay through, which would make the
    // cycle time negative.
    AdvanceTo(std::max(_position - delay, 0.0));
    if (RootEnded()) return;
    Fire(onUpdate, "tween OnUpdate");
}

double TweenCore::CompletionPoint() const {
    const double span = Span();
    const double cycle = CycleDuration();
    // Avoids dividing by zero; the span is finite here because endless loops need a cycle that
    // takes time.
    if (cycle <= 0.0) return span;
    const double c = _position - delay;
    const double cyclesDone = c <= 0.0 ? 1.0 : std::max(1.0, std::ceil(c / cycle));
    // With delay 1, cycle 2 and position 4.5, 3.5 / 2 rounds up to 2 cycles, so the point is 5.
    // During the delay it is the end of the first cycle.
    return std::min(delay + cyclesDone * cycle, span);
}

// _started stays set, so Begin does not run again, while clearing the ending lets the part end and
// call back once more.
void TweenCore::Rewind() {
    _position = 0.0;
    _ending = Ending::None;
    _completeRequested = false;
}

bool TweenCore::Involves(const Object& object) const {
    const Object* target = _target.Get();
    if (target == nullptr) return false;
    if (target == &object) return true;
    const auto* component = dynamic_cast<const Component*>(target);
    return component != nullptr && &component->GetGameObject() == &object;
}

void TweenCore::Step(double delta) {
    if (HasEnded() || parent != nullptr) return;
    // Checked before the pause: a paused tween dies with its target too.
    if (!TargetsAlive()) {
        EndKilled();
        return;
    }
    if (paused) return;
    Drive(_position + delta, false);
}

void TweenCore::RequestComplete() {
    if (HasEnded()) return;
    if (_busy) {
        // Asked from one of its own callbacks: finished once the current move returns.
        _completeRequested = true;
        return;
    }
    if (!TargetsAlive()) {
        EndKilled();
        return;
    }
    Drive(CompletionPoint(), true);
}

void TweenCore::RequestKill() { EndKilled(); }

void TweenCore::Drive(double to, bool completing) {
    _busy = true;
    try {
        Goto(to);
    } catch (const std::exception& e) {
        Log::Error(std::string("Failure in tween: ") + e.what(), _target.Get());
        _busy = false;
        EndKilled();
        return;
    } catch (...) {
        Log::Error("Failure in tween: unknown exception", _target.Get());
        _busy = false;
        EndKilled();
        return;
    }
    _busy = false;
    if (HasEnded()) return;
    // Completing ends the tween even short of its span, which is how an endless one stops at the
    // end of its cycle.
    if (completing || _position >= Span()) {
        EndCompleted();
    } else if (_completeRequested) {
        _completeRequested = false;
        RequestComplete();
    }
}

void TweenCore::EndCompleted() {
    if (HasEnded()) return;
    // Set before the callback runs, so a Kill or Complete from inside it finds the tween ended and
    // does nothing.
    _ending = Ending::Completed;
    Fire(onComplete, "tween OnComplete");
}

void TweenCore::EndKilled() {
    if (HasEnded()) return;
    _ending = Ending::Killed;
    KillParts();
    Fire(onKill, "tween OnKill");
}

void TweenCore::Fire(const std::function<void()>& action, const char* what) const {
    if (!action) return;
    // A copy: the action may replace its own slot (or end the tween) while it runs.
    const std::function<void()> copy = action;
    Runtime::Guard(_target.Get(), what, copy);
}

}  // namespace Engine::detail
