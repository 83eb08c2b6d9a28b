// Routine plumbing: awaiting routines and handles, and the waits' registration with the runtime.
#include "engine/routine/routine.h"

#include "engine/runtime/runtime.h"

namespace Engine {

// Hands coroutine frames from their Routine objects to the runtime and passes every wait on to it.
// A frame has one owner at a time: a Routine destroys the frame it still holds, and after the
// hand-over RoutineState does. The self-assignment check keeps a move onto itself from destroying
// the frame and then keeping its dead handle.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Moving out of this object gives the frame away; the result tells the coroutine whether to stay
// suspended.
bool Routine::await_suspend(Handle awaiting) { return Runtime::Current().StartNested(awaiting, std::move(*this)); }

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    // Locking keeps the state alive while it is read; an expired state counts as not running.
    auto state = _state.lock();
    return state && state->status != RoutineState::Status::Done && !state->killRequested;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    Runtime::Current().WaitFor(awaiting, _state.lock());
}

namespace detail {
RoutineState& StateOf(Routine::Handle handle) { return *handle.promise().state; }
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const { Runtime::Current().WaitScaled(h, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const { Runtime::Current().WaitReal(h, seconds); }
void WaitForNextFrame::await_suspend(Routine::Handle h) const { Runtime::Current().WaitNextFrame(h); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Runtime::Current().WaitEndOfFrame(h); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Runtime::Current().WaitFixed(h); }
void WaitUntil::await_suspend(Routine::Handle h) const { Runtime::Current().WaitCondition(h, condition); }
void WaitWhile::await_suspend(Routine::Handle h) const {
    // The lambda keeps its own copy of the condition, so it does not depend on this awaiter's
    // lifetime.
    auto c = condition;
    Runtime::Current().WaitCondition(h, [c] { return !c(); });
}

}  // namespace Engine
