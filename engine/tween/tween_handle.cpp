// TweenHandle: queries, controls and settings through a weak handle.
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/object/object.h"
#include "engine/tween/tween_core.h"

namespace Engine {

// Answers queries and passes on controls and settings through a weak pointer. Each call first
// locks the core, so a tween that is gone or has ended gives false, 0 or no effect. Kill,
// Complete, Pause and Play also go through Controllable, which turns away parts of a sequence. The
// Apply functions skip that check, so a part can still be given settings through its own handle.
bool TweenHandle::IsActive() const {
    const auto core = Lock();
    return core && !core->HasEnded();
}

bool TweenHandle::IsPlaying() const {
    const auto core = Lock();
    // Reads the outermost sequence's flag, since that is the one Step looks at.
    return core && !core->HasEnded() && !core->Root().paused;
}

float TweenHandle::Duration() const {
    const auto core = Lock();
    return (core && !core->HasEnded()) ? static_cast<float>(core->Span()) : 0.0f;
}

float TweenHandle::Elapsed() const {
    const auto core = Lock();
    return (core && !core->HasEnded()) ? static_cast<float>(core->Position()) : 0.0f;
}

std::shared_ptr<detail::TweenCore> TweenHandle::Controllable(const char* what) const {
    auto core = Lock();
    // An ended tween is passed over silently; the error is kept for a living part, where the
    // caller has the wrong handle.
    if (!core || core->HasEnded()) return nullptr;
    if (core->parent != nullptr) {
        Log::Error(std::string("Cannot ") + what + " a tween that is part of a sequence; control the sequence",
                   core->Target());
        return nullptr;
    }
    return core;
}

void TweenHandle::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    if (const auto core = Controllable("kill")) core->RequestKill();
}

void TweenHandle::Complete() {
    if (const auto core = Controllable("complete")) core->RequestComplete();
}

void TweenHandle::Pause() {
    // Just a flag that Step reads: a paused tween can still be completed or killed, and still dies
    // with its target.
    if (const auto core = Controllable("pause")) core->paused = true;
}

void TweenHandle::Play() {
    if (const auto core = Controllable("play")) core->paused = false;
}

void TweenHandle::ApplyDelay(float seconds) const {
    if (const auto core = Lock(); core && !core->HasEnded()) {
        // Negative, zero, infinite and NaN delays all become 0, which keeps the span and the
        // position arithmetic meaningful.
        core->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    }
}

void TweenHandle::ApplyLoops(int count) const {
    // Zero becomes one play; negative counts are kept as they are for EffectiveLoops to interpret.
    if (const auto core = Lock(); core && !core->HasEnded()) core->loops = count == 0 ? 1 : count;
}

void TweenHandle::ApplyTimeMode(TweenTime mode) const {
    if (const auto core = Lock(); core && !core->HasEnded()) core->timeMode = mode;
}

void TweenHandle::ApplyTarget(Object& target) const {
    if (const auto core = Lock(); core && !core->HasEnded()) core->Bind(target);
}

void TweenHandle::ApplyOnComplete(std::function<void()> action) const {
    // Inside OnComplete or OnKill the tween has already ended, so setting an action from there has
    // no effect.
    if (const auto core = Lock(); core && !core->HasEnded()) core->onComplete = std::move(action);
}

void TweenHandle::ApplyOnKill(std::function<void()> action) const {
    if (const auto core = Lock(); core && !core->HasEnded()) core->onKill = std::move(action);
}

void TweenHandle::ApplyOnUpdate(std::function<void()> action) const {
    if (const auto core = Lock(); core && !core->HasEnded()) core->onUpdate = std::move(action);
}

}  // namespace Engine
