// TweenHandle: a weak handle to a tween or sequence, harmless to use after it has ended.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/tween_time.h"

namespace Engine {

class Object;

namespace detail {
class TweenCore;
}

// Holds a tween without keeping it alive. Every call is harmless once the tween has ended (completed
// or killed): queries read "not active" and controls do nothing. A tween inside a sequence is played
// by its sequence: controls on it are refused with an error line (control the sequence instead).
class TweenHandle {
public:
    TweenHandle() = default;

    // Exists and has neither completed nor been killed (a paused or delayed tween is active).
    [[nodiscard]] bool IsActive() const;
    // Active and not paused (for a part of a sequence: its sequence is not paused).
    [[nodiscard]] bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // Delay + length × loops in seconds (infinity for endless loops); 0 once ended.
    [[nodiscard]] float Duration() const;
    // Local time played so far, delay included; 0 once ended.
    [[nodiscard]] float Elapsed() const;

    // Ends the tween where it is: OnKill runs, OnComplete does not. With `complete`, the same as Complete().
    void Kill(bool complete = false);
    // Jumps to the end (of the current cycle when looping) and ends the tween: every value reaches its
    // end, the callbacks of a sequence still due run once in timeline order, then OnComplete runs.
    // Asked from one of the tween's own callbacks, it happens when that callback's step returns.
    void Complete();
    void Pause();
    void Play();

    // Forgets the tween (does not stop it).
    void Reset() { _core.reset(); }

protected:
    explicit TweenHandle(const std::shared_ptr<detail::TweenCore>& core) : _core(core) {}
    [[nodiscard]] std::shared_ptr<detail::TweenCore> Lock() const { return _core.lock(); }
    // The tween when it is a top-level one that may be controlled; logs and returns null otherwise.
    [[nodiscard]] std::shared_ptr<detail::TweenCore> Controllable(const char* what) const;

    // Settings shared by tweens and sequences; no effect on an ended tween.
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count) const;
    void ApplyTimeMode(TweenTime mode) const;
    void ApplyTarget(Object& target) const;
    void ApplyOnComplete(std::function<void()> action) const;
    void ApplyOnKill(std::function<void()> action) const;
    void ApplyOnUpdate(std::function<void()> action) const;

private:
    friend class Sequence;
    std::weak_ptr<detail::TweenCore> _core;
};

// The settings every tween and sequence takes, chainable: each returns a copy of the handle.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    // Seconds before the tween starts (its start value is read when the delay is over).
    Self SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // Plays `count` times from the start (each cycle from the same start values); negative: forever
    // (at the top level only: inside a sequence it plays once).
    Self SetLoops(int count) {
        ApplyLoops(count);
        return Me();
    }
    // The clock of a top-level tween (default: real time); parts of a sequence follow the sequence.
    Self SetTimeMode(TweenTime mode) {
        ApplyTimeMode(mode);
        return Me();
    }
    // Binds the tween to an object: once it is destroyed the tween is killed (OnKill runs) and its
    // getter and setter are never called again. The target factories bind for you.
    Self SetTarget(Object& target) {
        ApplyTarget(target);
        return Me();
    }
    // Each sets (replaces) the one action of its kind.
    Self OnComplete(std::function<void()> action) {
        ApplyOnComplete(std::move(action));
        return Me();
    }
    // Runs when the tween ends without completing: killed, or its target destroyed.
    Self OnKill(std::function<void()> action) {
        ApplyOnKill(std::move(action));
        return Me();
    }
    // Runs after every step that moved the tween.
    Self OnUpdate(std::function<void()> action) {
        ApplyOnUpdate(std::move(action));
        return Me();
    }

protected:
    TweenOptions() = default;
    explicit TweenOptions(const std::shared_ptr<detail::TweenCore>& core) : TweenHandle(core) {}

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace Engine
