// SequenceCore: placing parts on the timeline and playing them in timeline order.
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/log.h"

namespace Engine::detail {

// Keeps parts sorted by start time and plays them on one clock. Tweens and callbacks enter through
// `Place`, which checks everything before changing anything. `AdvanceTo` splits the position into
// cycles, and `RunTo` walks one cycle from boundary to boundary. Both stop as soon as the root
// tween has ended, since a part's setter or callback may end it.
bool SequenceCore::CanChange() const {
    if (HasEnded() || Started() || Position() > 0.0) {
        Log::Error("A sequence cannot be changed once it has started or ended");
        return false;
    }
    if (parent != nullptr) {
        Log::Error("A sequence cannot be changed once it is part of another sequence");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdopt(const std::shared_ptr<TweenCore>& part) const {
    if (!part) {
        Log::Error("Cannot add an ended or empty tween to a sequence");
        return false;
    }
    if (part->HasEnded() || part->Started() || part->Position() > 0.0) {
        Log::Error("Cannot add a tween that has started or ended to a sequence");
        return false;
    }
    if (part->parent != nullptr) {
        Log::Error("Cannot add a tween that is already part of a sequence");
        return false;
    }
    // The walk starts at this sequence, so it refuses adding a sequence to itself; a loop of
    // parents would make such walks endless.
    for (const TweenCore* core = this; core != nullptr; core = core->parent) {
        if (core == part.get()) {
            Log::Error("Cannot add a sequence to itself");
            return false;
        }
    }
    // Just a warning: the tween is still accepted.
    if (part->loops < 0) Log::Warning("A tween that loops forever plays once inside a sequence");
    return true;
}

double SequenceCore::PartEnd(const Part& part) { return part.at + (part.tween ? part.tween->Span() : 0.0); }

bool SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    if (!CanChange()) return false;
    if (tween && !CanAdopt(tween)) return false;
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    if (tween) tween->parent = this;
    Part part{at, std::move(tween), std::move(callback), false};
    const auto where =
        std::upper_bound(_parts.begin(), _parts.end(), at, [](double t, const Part& p) { return t < p.at; });
    _parts.insert(where, std::move(part));
    // `Join` places the next part at this time.
    _lastStart = at;
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& part) { return Place(CycleDuration(), part, {}); }

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& part) { return Place(_lastStart, part, {}); }

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& part) { return Place(at, part, {}); }

// Records a new end that later appends build on: with parts ending at 2, an interval of 1.5 puts
// the next append at 3.5.
bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange()) return false;
    if (std::isfinite(seconds) && seconds > 0.0) _intervalEnd = CycleDuration() + seconds;
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> action) {
    return Place(CycleDuration(), nullptr, std::move(action));
}

bool SequenceCore::InsertCallback(double at, std::function<void()> action) {
    return Place(at, nullptr, std::move(action));
}

// The latest end wins, not the last part added: parts covering 0 to 3 and 1 to 2 give 3.
double SequenceCore::CycleDuration() const {
    double end = _intervalEnd;
    for (const Part& part : _parts) end = std::max(end, PartEnd(part));
    return end;
}

void SequenceCore::Rewind() {
    TweenCore::Rewind();
    _cursor = 0.0;
    _cycle = 0.0;
    for (Part& part : _parts) {
        part.done = false;
        if (part.tween) part.tween->Rewind();
    }
}

bool SequenceCore::TargetsAlive() const {
    if (!OwnTargetAlive()) return false;
    // Parts already played matter only when another cycle will play them again.
    const bool moreCycles = (_cycle + 1.0) < EffectiveLoops();
    for (const Part& part : _parts) {
        if (part.tween && (moreCycles || !part.done) && !part.tween->TargetsAlive()) return false;
    }
    return true;
}

// Asks nested sequences too, as each part answers for itself.
bool SequenceCore::Involves(const Object& object) const {
    if (TweenCore::Involves(object)) return true;
    return std::any_of(_parts.begin(), _parts.end(),
                       [&](const Part& part) { return part.tween && part.tween->Involves(object); });
}

// `c` counts across cycles. With a length of 2, three loops and c = 5, the first two cycles run to
// their full 2 and the third runs to 1.
void SequenceCore::AdvanceTo(double c) {
    const double length = CycleDuration();
    if (length <= 0.0) {
        // With no length there are no cycles to count, so the parts at time 0 play once whatever
        // the loop count.
        RunTo(0.0);
        return;
    }
    for (;;) {
        const double cycleStart = _cycle * length;
        RunTo(std::min(c - cycleStart, length));
        if (RootEnded()) return;
        // Past the end of this cycle with another to play: start it from the captured start values.
        if (c > cycleStart + length + kSlack && _cycle + 1.0 < EffectiveLoops()) {
            const double next = _cycle + 1.0;
            // Resets the parts alone; calling this class's `Rewind` would also set `_cycle` back
            // to 0.
            for (Part& part : _parts) {
                part.done = false;
                if (part.tween) part.tween->Rewind();
            }
            _cursor = 0.0;
            _cycle = next;
            continue;
        }
        return;
    }
}

// Stops at each boundary on the way, so a long frame keeps timeline order and a part starting
// midway sees the values others had at that moment. With a tween over 0 to 1, another over 1 to 3
// and a target of 2.5, the passes stop at 1 and then 2.5.
void SequenceCore::RunTo(double local) {
    for (;;) {
        // The next boundary (a part's start or end) after the cursor, or the target.
        double next = local;
        for (const Part& part : _parts) {
            if (part.done) continue;
            const double start = part.at + (part.tween ? part.tween->delay : 0.0);
            const double end = PartEnd(part);
            // Boundaries the cursor has already reached are left out; choosing one again would
            // keep the loop from advancing.
            if (start > _cursor + kSlack && start < next) next = start;
            if (end > _cursor + kSlack && end < next) next = end;
        }
        // Parts keep their order while the sequence plays (it cannot be changed once started).
        for (std::size_t i = 0; i < _parts.size(); ++i) {
            Part& part = _parts[i];
            if (part.done || part.at > next + kSlack) continue;
            if (!part.tween) {
                // Marked before the call, so a pass entered from within the callback would skip
                // it.
                part.done = true;
                Fire(part.callback, "sequence callback");
            } else {
                // This copy keeps the tween alive while `Goto` runs.
                const std::shared_ptr<TweenCore> tween = part.tween;
                // The slack above lets a part in slightly before its start, which would make this
                // difference negative.
                tween->Goto(std::max(next - part.at, 0.0));
                if (RootEnded()) return;
                if (tween->Position() >= tween->Span()) {
                    part.done = true;
                    tween->EndCompleted();
                }
            }
            if (RootEnded()) return;
        }
        _cursor = std::max(_cursor, next);
        if (next >= local) return;
    }
}

// Parts that have already ended are skipped, so a completed tween is not ended a second time as
// killed.
void SequenceCore::KillParts() {
    for (Part& part : _parts) {
        if (part.tween && !part.tween->HasEnded()) part.tween->EndKilled();
    }
}

}  // namespace Engine::detail
