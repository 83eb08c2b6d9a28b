// TweenSystem: stepping, letting go and class-wide control of the tweens of one runtime.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween_core.h"

namespace Engine {

// Owns the running tweens of one runtime and steps them each time Animate is called. Of creates
// the system on first use and hands it to the runtime. Ended tweens and those taken into a
// sequence stay in the list until the end of Animate, so the other functions have to skip them.
// Because removal happens just there, callbacks may add or end tweens while a loop walks the list
// by index.
TweenSystem::TweenSystem(Runtime& runtime) : _runtime(runtime) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find(const Runtime& runtime) { return runtime.FindFrameSystem<TweenSystem>(); }

TweenSystem& TweenSystem::Of(Runtime& runtime) {
    if (TweenSystem* found = Find(runtime)) return *found;
    auto made = std::make_unique<TweenSystem>(runtime);
    // Taken before the pointer is moved away; the object itself stays at the same address under
    // its new owner.
    TweenSystem& system = *made;
    runtime.AdoptFrameSystem(std::move(made));
    return system;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { _tweens.push_back(std::move(tween)); }

void TweenSystem::Animate(float scaledDelta) {
    const double scaled = scaledDelta;
    const double real = _runtime.Time().unscaledDeltaTime;
    // Only the tweens that existed when the step began; those added meanwhile wait for the next frame.
    const std::size_t count = _tweens.size();
    // An index stays valid when a callback adds a tween and the vector reallocates; an iterator
    // would not.
    for (std::size_t i = 0; i < count; ++i) {
        // A copy keeps the tween alive while its callbacks run.
        const std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        tween->Step(tween->timeMode == TweenTime::Scaled ? scaled : real);
    }
    // Dropping a part does not destroy it, because its sequence holds a shared pointer of its own.
    std::erase_if(_tweens,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return t->HasEnded() || t->parent != nullptr; });
}

template <class Action>
std::size_t TweenSystem::ForEachRunning(Action action) {
    std::size_t n = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        // Checked at each turn, since the callbacks of one tween may have ended a later one.
        if (tween->HasEnded() || tween->parent != nullptr) continue;
        if (action(*tween)) ++n;
    }
    return n;
}

void TweenSystem::CompleteAll() {
    ForEachRunning([](detail::TweenCore& t) {
        t.RequestComplete();
        return true;
    });
}

void TweenSystem::KillAll() {
    ForEachRunning([](detail::TweenCore& t) {
        t.RequestKill();
        return true;
    });
}

std::size_t TweenSystem::Kill(const Object& target, bool complete) {
    // The result counts tweens asked to end: one in the middle of its own move is counted, though
    // it completes after that move returns.
    return ForEachRunning([&](detail::TweenCore& t) {
        if (!t.Involves(target)) return false;
        if (complete) {
            t.RequestComplete();
        } else {
            t.RequestKill();
        }
        return true;
    });
}

std::size_t TweenSystem::RunningCount() const {
    // Paused and delayed tweens count as running.
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const auto& t) { return !t->HasEnded() && t->parent == nullptr; }));
}

}  // namespace Engine
