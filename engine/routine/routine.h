// Routine: a C++20 coroutine owned by a behaviour, resumed by the engine after each wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/ref.h"

namespace Engine {

class Behaviour;
class Runtime;
struct RoutineState;

// The value a routine function returns: `Routine Walk() { co_await WaitForSeconds(1); }`.
// A Routine does nothing until it is started on an owner (Behaviour::StartRoutine) or awaited from
// inside another routine, which starts it on the same owner and waits for it to end.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // owned by the engine; outlives this frame
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine starts it on the awaiting routine's owner and resumes when it ends.
    // Stopping or killing the awaiting routine kills the awaited one too.
    [[nodiscard]] bool await_ready() const noexcept { return !_handle; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    friend class Behaviour;
    friend class Runtime;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, nullptr); }

    Handle _handle;
};

// What the engine keeps for one started routine. Shared by the scheduler and by handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    enum class Status : std::uint8_t { Suspended, Running, Done };

    Routine::Handle handle;
    Ref<Behaviour> owner;
    Status status = Status::Suspended;
    bool killRequested = false;
    // Every suspension gets a new token; queued wake-ups with an older token are stale.
    std::uint32_t waitToken = 0;
    // Routines waiting for this one to end, resumed in the order they started waiting.
    std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint32_t>> waiters;
    // A nested routine this one is awaiting; killed together with this one.
    std::shared_ptr<RoutineState> awaitedChild;

    ~RoutineState();
};

// A handle to a started routine, for stopping it or waiting for it. Harmless once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return !_state.expired(); }

    // Awaiting a handle resumes when that routine ends (at once if it already has).
    [[nodiscard]] bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class Behaviour;
    friend class Runtime;
    std::weak_ptr<RoutineState> _state;
};

namespace detail {
RoutineState& StateOf(Routine::Handle handle);
}

// ---- Waits ------------------------------------------------------------------------------------

// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the per-frame updates.
struct WaitForNextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing; if asked during end-of-frame processing, at the
// end of the next frame.
struct WaitForEndOfFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step (none run while the time scale is 0).
struct WaitForFixedUpdate {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first per-frame check (from the next frame on) at which `condition` is true.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first per-frame check (from the next frame on) at which `condition` is false.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
