// Runtime: the frame loop, deferred work, routine scheduling and scene loading.
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/assert.h"
#include "engine/log/log.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/runtime/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_request.h"

namespace Engine {

namespace {
// The newest runtime. Each runtime remembers the one it replaced in `_previous`, so together they
// form a stack with this as its top; null when no runtime exists.
Runtime* g_current = nullptr;
std::uint64_t g_nextRuntimeId = 1;
// Seconds are compared with this slack so that sums of fixed frame times reach round targets.
constexpr double kTimeEpsilon = 1e-6;

// Calls `call` on every frame system. By index, because a system may be added during the pass (a
// facade making its per-run system on first use); it takes part from then on.
template <class F>
void ForEachSystem(const std::vector<FrameSystem*>& systems, F call) {
    // `size()` is read again on each turn, so a system appended during the pass is reached by this
    // same loop, and indexing stays valid when the vector reallocates.
    for (std::size_t i = 0; i < systems.size(); ++i) call(*systems[i]);  // NOLINT(modernize-loop-convert)
}
}  // namespace

// Runtimes nest: the one that was current is kept in `_previous` and put back by the destructor.
// They must therefore be destroyed in reverse order of creation, or `g_current` would be set back
// to a runtime that is already gone.
Runtime::Runtime()
    : _defaultScene(std::make_unique<Scene>("Untitled", Scene::Kind::Default)),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent)),
      _templateScene(std::make_unique<Scene>("Templates", Scene::Kind::Templates)),
      _id(g_nextRuntimeId++),
      _previous(g_current) {
    // These two scenes take objects from the start, so they are live without going through
    // `MakeLive`, which loaded scenes need. The template scene is not marked live here.
    _defaultScene->_live = true;
    _persistentScene->_live = true;
    // A quit asked for by an earlier run in this process does not end this one.
    Application::ClearQuitRequest();
    g_current = this;
}

Runtime::~Runtime() {
    // Shutdown runs while this runtime is still current and its systems still exist, so hooks
    // called during teardown can reach both through `Current()`.
    if (!_shutDown) Shutdown();
    // Owned systems go newest first, each leaving the system list before it is destroyed, so a system's
    // destructor never finds one that is already gone.
    while (!_ownedSystems.empty()) {
        std::unique_ptr<FrameSystem> system = std::move(_ownedSystems.back());
        _ownedSystems.pop_back();
        RemoveFrameSystem(*system);
    }
    // Shutdown leaves the template scene alone. It is freed here, before `g_current` changes, so
    // destructors of its objects still see this runtime as the current one.
    _templateScene.reset();
    g_current = _previous;
}

Runtime& Runtime::Current() {
    VELORA_ASSERT(g_current != nullptr, "no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

// Stops an exception from a hook or callback here, so that one failing object does not end the
// pass that called it. The caller gets no result and continues as if `fn` had returned.
void Runtime::Guard(const Object* context, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Failure in ") + what + ": " + e.what(), context);
    } catch (...) {
        Log::Error(std::string("Failure in ") + what + ": unknown exception", context);
    }
}

// Does not look for duplicates: a system added twice is called twice in each pass. The new
// generation makes every remembered `FindFrameSystem` answer stale, including remembered nulls.
void Runtime::AddFrameSystem(FrameSystem& system) {
    _systems.push_back(&system);
    ++_systemsGeneration;
}

void Runtime::RemoveFrameSystem(FrameSystem& system) {
    if (std::erase(_systems, &system) > 0) ++_systemsGeneration;
}

std::size_t Runtime::NewFrameSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Fills the lookup cache for one class; const because only mutable cache state changes. Slots
// created by the resize have generation 0, which never matches since the runtime's count starts at
// 1, so they read as "not looked up yet".
void Runtime::RememberFrameSystem(std::size_t slot, void* system) const {
    if (slot >= _systemBySlot.size()) _systemBySlot.resize(slot + 1);
    _systemBySlot[slot] = {system, _systemsGeneration};
}

FrameSystem& Runtime::AdoptFrameSystem(std::unique_ptr<FrameSystem> system) {
    // The reference is taken before the pointer moves into `_ownedSystems`. It stays valid because
    // the vector moves the pointers, not the systems.
    FrameSystem& added = *system;
    _ownedSystems.push_back(std::move(system));
    // A system may already have added itself from its constructor.
    if (std::find(_systems.begin(), _systems.end(), &added) == _systems.end()) AddFrameSystem(added);
    return added;
}

// ---- Frame ----------------------------------------------------------------------------------------

void Runtime::Frame(float realDelta) {
    if (_shutDown) return;
    ApplySceneRequests();
    AdvanceTime(realDelta);
    ForEachSystem(_systems, [&](FrameSystem& s) { s.SampleInput(); });
    ForEachSystem(_systems, [&](FrameSystem& s) { s.DispatchUiEvents(); });
    RunPhysicsSteps();
    RunStarts();
    RunUpdates(Behaviour::kSkipUpdate);
    RunFrameWaits();
    ForEachSystem(_systems, [&](FrameSystem& s) { s.Animate(_time.deltaTime); });
    RunUpdates(Behaviour::kSkipLateUpdate);
    // Destroys marked so far are carried out before rendering, so those objects are gone when
    // `Render` runs. The second call below catches objects marked by render or end-of-frame
    // routines.
    RunDeferredDestroys();
    ForEachSystem(_systems, [&](FrameSystem& s) { s.Render(); });
    RunEndOfFrame();
    RunDeferredDestroys();
    // Slots may only shift once no pass over `_frameList` is running, so this comes last.
    CompactFrameList();
}

// Derives every clock from one real delta. With a maximum of 0.1 and a time scale of 2, a frame of
// 0.5 s adds 0.5 to `realtimeSinceStartup`, 0.1 to the unscaled clock and 0.2 to scaled time and
// the physics accumulator. A time scale of 0 stops scaled time while real waits go on.
void Runtime::AdvanceTime(float realDelta) {
    const float capped = std::clamp(realDelta, 0.0f, _time.maximumDeltaTime);
    ++_time.frameCount;
    _time.realtimeSinceStartup += realDelta;
    _time.unscaledDeltaTime = capped;
    _time.unscaledTime += capped;
    _time.deltaTime = capped * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.fixedAccumulator += _time.deltaTime;
}

// Runs as many fixed steps as the accumulated scaled time covers and carries the rest over. With a
// step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame; a short
// frame may run none.
void Runtime::RunPhysicsSteps() {
    const float frameDelta = _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    // The slack lets an accumulator that rounding left just under one step still count as full. A
    // step of zero would never use up the accumulator, so it runs no steps.
    while (_time.fixedAccumulator + kTimeEpsilon >= step && step > 0.0) {
        _time.fixedAccumulator -= step;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        // During a step `deltaTime` reads as the fixed step, so code that scales by it is right in
        // `FixedUpdate` too. The frame's own value is put back after each step.
        _time.deltaTime = _time.fixedDeltaTime;
        RunUpdates(Behaviour::kSkipFixedUpdate);
        ForEachSystem(_systems, [&](FrameSystem& s) { s.PhysicsStep(_time.fixedDeltaTime); });
        // The list is taken before anyone is resumed, so a routine that waits for a fixed step
        // again lands in the new list and wakes in the next step, not in this one.
        auto wakes = std::move(_fixedWaits);
        _fixedWaits.clear();
        for (auto& w : wakes) Resume(w.state, w.token);
        _time.inFixedStep = false;
        _time.deltaTime = frameDelta;
    }
}

// Puts a behaviour on the frame list once; `_updateSlot` is its index there, or negative when it
// is not listed. A behaviour with all three skip flags set has nothing to be called for and is
// left out.
void Runtime::RegisterFrameBehaviour(Behaviour& behaviour) {
    if (behaviour._updateSlot >= 0) return;
    constexpr std::uint8_t kAll = Behaviour::kSkipUpdate | Behaviour::kSkipLateUpdate | Behaviour::kSkipFixedUpdate;
    if ((behaviour._skipFlags & kAll) == kAll) return;
    behaviour._updateSlot = static_cast<std::int32_t>(_frameList.size());
    _frameList.push_back(&behaviour);
}

// Leaves a null in the slot instead of erasing it, because this can run from inside `RunUpdates`,
// where a shift would make the loop skip a behaviour. In a list A, B, C, removing B gives A, null,
// C until `CompactFrameList` closes the gap.
void Runtime::UnregisterFrameBehaviour(Behaviour& behaviour) {
    if (behaviour._updateSlot < 0) return;
    _frameList[static_cast<std::size_t>(behaviour._updateSlot)] = nullptr;
    behaviour._updateSlot = -1;
    ++_frameListHoles;
}

void Runtime::CompactFrameList() {
    if (_frameListHoles == 0) return;
    std::erase(_frameList, nullptr);
    // The erase moved entries forward, so stored slots are rewritten. In A, null, C the slot of C
    // goes from 2 to 1; with a stale slot, a later unregister would blank the wrong entry.
    for (std::size_t i = 0; i < _frameList.size(); ++i) _frameList[i]->_updateSlot = static_cast<std::int32_t>(i);
    _frameListHoles = 0;
}

// Each behaviour waits in the queue at most once and is never queued after it has started. The
// queue holds a `Ref`, so a behaviour destroyed before its turn is skipped.
void Runtime::QueueStart(Behaviour& behaviour) {
    if (behaviour._startQueued || behaviour._started) return;
    behaviour._startQueued = true;
    _pendingStarts.emplace_back(&behaviour);
}

void Runtime::RunStarts() {
    // Loops until the queue stays empty, so behaviours queued by a `Start` hook are started in
    // this same frame, before `Update`.
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.Get();
            if (b == nullptr) continue;
            // Cleared before the activity check, so a behaviour that is inactive at its turn drops
            // out of the queue but can be queued again later.
            b->_startQueued = false;
            if (b->_started || !b->IsActiveAndEnabled()) continue;
            // Set before the call, so a `Start` that throws is not run a second time and the
            // behaviour still gets its updates.
            b->_started = true;
            Guard(b, "Start", [b] { b->Start(); });
        }
    }
}

void Runtime::RunUpdates(std::uint8_t skipFlag) {
    constexpr std::uint8_t kAll = Behaviour::kSkipUpdate | Behaviour::kSkipLateUpdate | Behaviour::kSkipFixedUpdate;
    // The count is fixed up front: behaviours registered by a hook during this pass are first
    // visited in the next one. Access is by index because such a registration may reallocate the
    // list.
    const std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _frameList[i];
        // Only started behaviours are updated. As physics steps come before `RunStarts` in a
        // frame, a new behaviour gets no `FixedUpdate` in the steps ahead of its `Start`.
        if (b == nullptr || !b->_started || (b->_skipFlags & skipFlag) != 0) continue;
        try {
            if (skipFlag == Behaviour::kSkipUpdate) {
                b->Update();
            } else if (skipFlag == Behaviour::kSkipLateUpdate) {
                b->LateUpdate();
            } else {
                b->FixedUpdate();
            }
        } catch (const std::exception& e) {
            // The context is read from the list again, not from `b`, because the hook may have
            // unregistered the behaviour before throwing; the slot is then null.
            Log::Error(std::string("Failure in update: ") + e.what(), _frameList[i]);
        } catch (...) {
            Log::Error("Failure in update: unknown exception", _frameList[i]);
        }
        // The behaviour may have been unregistered (or destroyed) by its own hook.
        b = _frameList[i];
        // A behaviour whose three skip flags are all set by now will not be called again, so it
        // leaves the list and costs nothing in later passes.
        if (b != nullptr && (b->_skipFlags & kAll) == kAll) UnregisterFrameBehaviour(*b);
    }
}

// ---- Routines ------------------------------------------------------------------------------------

std::shared_ptr<RoutineState> Runtime::Adopt(Behaviour& owner, Routine::Handle handle) {
    // Ties a coroutine to its owner. The shared state holds the handle, and the promise points
    // back at the state without owning it, which is how the wait functions get from a bare handle
    // to the state.
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = Ref<Behaviour>(&owner);
    handle.promise().state = state.get();
    owner._routines.push_back(state);
    return state;
}

// Runs the routine's first step before returning, so the handle may already refer to a finished
// routine. An empty routine, or an owner that is not live and active, gives an empty handle.
RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine._handle) return {};
    if (!Lifecycle::IsLive(owner.GetGameObject()) || !owner.GetGameObject().ActiveInHierarchy() ||
        owner.IsBeingDestroyed()) {
        Log::Error("A routine cannot start on an object that is not active: " + owner.GetGameObject().Name(), &owner);
        return {};
    }
    auto state = Adopt(owner, routine.Release());
    RoutineHandle handle{state};
    Resume(state, state->waitToken);
    return handle;
}

// Runs a child routine on the parent's owner. The parent is listed as a waiter before the child's
// first step, so the child can wake it whenever it ends. `awaitedChild` makes the child die with
// the parent.
bool Runtime::StartNested(Routine::Handle awaiting, Routine routine) {
    RoutineState& parent = detail::StateOf(awaiting);
    Behaviour* owner = parent.owner.Get();
    if (owner == nullptr || !routine._handle) return false;
    auto child = Adopt(*owner, routine.Release());
    ++parent.waitToken;
    parent.awaitedChild = child;
    child->waiters.emplace_back(parent.shared_from_this(), parent.waitToken);
    Resume(child, child->waitToken);
    // While the child ran, the parent was still in status Running, so the wake sent by `Finish`
    // was ignored. Returning false lets the parent carry on, and the extra token step makes any
    // wake left from this wait stale.
    if (child->status == RoutineState::Status::Done) {
        // Ended at once: the awaiting routine goes on without suspending.
        parent.awaitedChild.reset();
        ++parent.waitToken;
        return false;
    }
    return true;
}

// Waits for a routine that was started on its own. Unlike `StartNested` it leaves `awaitedChild`
// alone, so killing the waiting routine does not kill the target.
void Runtime::WaitFor(Routine::Handle awaiting, const std::shared_ptr<RoutineState>& target) {
    RoutineState& state = detail::StateOf(awaiting);
    ++state.waitToken;
    if (!target || target->status == RoutineState::Status::Done) {
        // Already ended between await_ready and here: resume next frame.
        _frameWaits.push_back(
            {state.shared_from_this(), state.waitToken, FrameWait::Kind::NextFrame, _time.frameCount, 0.0, {}});
        return;
    }
    target->waiters.emplace_back(state.shared_from_this(), state.waitToken);
}

// Each new wait raises the routine's token, and a queued entry counts only while its token
// matches. If an entry was queued with 3 and the routine has since waited again with 4, the old
// entry is dropped when it is reached.
void Runtime::QueueFrameWait(Routine::Handle h, FrameWait::Kind kind, double until, std::function<bool()> ready) {
    RoutineState& state = detail::StateOf(h);
    ++state.waitToken;
    _frameWaits.push_back({state.shared_from_this(), state.waitToken, kind, _time.frameCount, until, std::move(ready)});
}

void Runtime::WaitScaled(Routine::Handle h, float seconds) {
    // The target is an absolute time on the scaled clock, so the wait stands still while the time
    // scale is 0. `WaitReal` does the same on the unscaled clock, whose frame times are capped
    // too.
    QueueFrameWait(h, FrameWait::Kind::Scaled, _time.time + static_cast<double>(seconds));
}

void Runtime::WaitReal(Routine::Handle h, float seconds) {
    QueueFrameWait(h, FrameWait::Kind::Real, _time.unscaledTime + static_cast<double>(seconds));
}

void Runtime::WaitNextFrame(Routine::Handle h) { QueueFrameWait(h, FrameWait::Kind::NextFrame); }

void Runtime::WaitCondition(Routine::Handle h, std::function<bool()> ready) {
    QueueFrameWait(h, FrameWait::Kind::Condition, 0.0, std::move(ready));
}

void Runtime::WaitEndOfFrame(Routine::Handle h) {
    RoutineState& state = detail::StateOf(h);
    ++state.waitToken;
    (_inEndOfFrame ? _endOfFrameNext : _endOfFrame).push_back({state.shared_from_this(), state.waitToken});
}

void Runtime::WaitFixed(Routine::Handle h) {
    RoutineState& state = detail::StateOf(h);
    ++state.waitToken;
    _fixedWaits.push_back({state.shared_from_this(), state.waitToken});
}

void Runtime::RunFrameWaits() {
    // Two buffers that keep their capacity: this frame's waits are checked in the spare one while
    // waits made by the resumed routines collect in _frameWaits, so a steady number of waiting
    // routines allocates nothing per frame.
    std::swap(_frameWaits, _frameWaitsSpare);
    std::vector<FrameWait>& waits = _frameWaitsSpare;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        FrameWait& w = waits[i];
        RoutineState& s = *w.state;
        // Entries of ended, killed or re-waiting routines are dropped here by not being kept;
        // nothing removes them from the list earlier.
        if (s.status == RoutineState::Status::Done || s.killRequested || s.waitToken != w.token) continue;
        // A wait is never met in the frame it was made, even for zero seconds: one made in frame 5
        // is first ready in frame 6. Without this, a routine that starts a wait in `Update` would
        // wake again in the same frame.
        bool ready = w.frame < _time.frameCount;
        if (ready) {
            switch (w.kind) {
                case FrameWait::Kind::NextFrame:
                    break;
                case FrameWait::Kind::Scaled:
                    ready = _time.time + kTimeEpsilon >= w.until;
                    break;
                case FrameWait::Kind::Real:
                    ready = _time.unscaledTime + kTimeEpsilon >= w.until;
                    break;
                case FrameWait::Kind::Condition: {
                    bool value = false;
                    // A condition that throws leaves `value` false, so the routine keeps waiting
                    // and the condition is asked again next frame.
                    Guard(s.owner.Get(), "routine wait condition", [&] { value = w.ready(); });
                    ready = value;
                    break;
                }
            }
        }
        if (ready) {
            Resume(w.state, w.token);
        } else {
            // Closes gaps in place and keeps the order. With waits A, B, C and only B ready, A
            // stays at 0, C moves to 1 and the tail is cut; if B waits again, the list ends as A,
            // C, B.
            if (kept != i) waits[kept] = std::move(w);
            ++kept;
        }
    }
    // Waits made while resuming come after the ones still waiting, in the order they were made.
    waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(kept), waits.end());
    waits.insert(waits.end(), std::make_move_iterator(_frameWaits.begin()), std::make_move_iterator(_frameWaits.end()));
    _frameWaits.clear();
    // The merged list becomes `_frameWaits` again, and the emptied buffer stays as the spare.
    std::swap(_frameWaits, _frameWaitsSpare);
}

void Runtime::RunEndOfFrame() {
    // While set, `WaitEndOfFrame` fills `_endOfFrameNext`, so a routine that waits for the end of
    // the frame in a loop runs once per frame.
    _inEndOfFrame = true;
    auto wakes = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& w : wakes) Resume(w.state, w.token);
    _inEndOfFrame = false;
    _endOfFrame = std::move(_endOfFrameNext);
    _endOfFrameNext.clear();
}

// The one place where a routine runs. The checks make stale or repeated wakes harmless: the
// routine must be suspended, not marked for killing, and still in the wait that `token` belongs
// to.
void Runtime::Resume(const std::shared_ptr<RoutineState>& state, std::uint32_t token) {
    if (!state || state->status != RoutineState::Status::Suspended || state->killRequested ||
        state->waitToken != token || !state->handle) {
        return;
    }
    Behaviour* owner = state->owner.Get();
    // A routine whose owner is gone or inactive in the hierarchy is killed at its next wake, not
    // paused. Only the object's activity is tested here, not whether the behaviour is enabled.
    if (owner == nullptr || !owner->GetGameObject().ActiveInHierarchy()) {
        KillRoutine(state);
        return;
    }
    auto keepAlive = state;
    state->status = RoutineState::Status::Running;
    state->handle.resume();
    // Status must leave Running before the cases below, because `KillRoutine` on a running routine
    // only records the request and would not tear it down.
    state->status = RoutineState::Status::Suspended;
    if (state->handle.done()) {
        // A failure is logged and goes no further: the routine then finishes normally and routines
        // waiting for it continue without seeing the exception.
        if (auto failure = state->handle.promise().failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Log::Error(std::string("Failure in routine: ") + e.what(), state->owner.Get());
            } catch (...) {
                Log::Error("Failure in routine: unknown exception", state->owner.Get());
            }
        }
        Finish(state);
    } else if (state->killRequested) {
        state->killRequested = false;
        KillRoutine(state);
    }
}

// Ends a routine that ran to completion. Done is set before the coroutine frame is destroyed, so a
// kill request made by a destructor in that frame returns at once.
void Runtime::Finish(const std::shared_ptr<RoutineState>& state) {
    auto keepAlive = state;
    state->status = RoutineState::Status::Done;
    if (state->handle) {
        state->handle.destroy();
        state->handle = nullptr;
    }
    if (Behaviour* owner = state->owner.Get()) std::erase(owner->_routines, state);
    // Parent and child states own each other through `waiters` and `awaitedChild`. Moving the list
    // out breaks that cycle and keeps the loop valid while resumed routines run arbitrary code.
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& [waiter, token] : waiters) {
        if (waiter->awaitedChild == state) waiter->awaitedChild.reset();
        Resume(waiter, token);
    }
}

// Ends a routine early, destroying its coroutine frame so that destructors of its locals run. The
// nested child it awaits goes too, and then the routines waiting for it are woken. Killing a
// finished routine does nothing.
void Runtime::KillRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->status == RoutineState::Status::Done) return;
    if (state->status == RoutineState::Status::Running) {
        // Killed from inside its own step: it is torn down as soon as that step suspends.
        state->killRequested = true;
        return;
    }
    auto keepAlive = state;
    state->killRequested = true;
    auto child = std::move(state->awaitedChild);
    // Set before the child is killed: the child has this routine among its waiters, and its wake
    // is then refused.
    state->status = RoutineState::Status::Done;
    if (state->handle) {
        state->handle.destroy();
        state->handle = nullptr;
    }
    if (Behaviour* owner = state->owner.Get()) std::erase(owner->_routines, state);
    if (child) KillRoutine(child);
    // Routines waiting for a killed routine go on, as when it ends.
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& [waiter, token] : waiters) {
        if (waiter->awaitedChild == state) waiter->awaitedChild.reset();
        Resume(waiter, token);
    }
}

void Runtime::KillRoutinesOf(Behaviour& behaviour) {
    // Mark all first, so that none of them is resumed by another one ending.
    auto routines = behaviour._routines;
    // Works on a copy of the list, as `KillRoutine` erases from the original. The mark alone is
    // enough for a routine that is running now: `Resume` tears it down once the current step
    // suspends.
    for (auto& r : routines) r->killRequested = true;
    for (auto& r : routines) {
        if (r->status != RoutineState::Status::Running) KillRoutine(r);
    }
}

// ---- Destruction ----------------------------------------------------------------------------------

void Runtime::Destroy(Object& object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // The request flag is set at once only for destroys without delay; a delayed object stays
        // unmarked until its time comes.
        if (delay <= 0.0f) go->_destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (delay <= 0.0f) c->_destroyRequested = true;
    } else {
        Log::Warning("Only scene objects and components can be destroyed", &object);
        return;
    }
    if (delay > 0.0f) {
        // The target is absolute scaled time: a delay of 1.5 asked for at time 10 is due at the
        // first destroy point where time reaches 11.5.
        _delayedDestroys.push_back({Ref<Object>(&object), _time.time + delay});
    } else {
        _pendingDestroys.emplace_back(&object);
    }
}

void Runtime::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        Lifecycle::DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        Lifecycle::DestroyComponentNow(*c);
    }
}

// Moves delayed destroys that have come due into the pending queue, then empties that queue.
// Destroys requested by destroy hooks form a new batch and are handled in the same call.
void Runtime::RunDeferredDestroys() {
    if (!_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> keep;
        for (auto& d : _delayedDestroys) {
            if (!d.object) continue;
            if (_time.time + kTimeEpsilon >= d.at) {
                _pendingDestroys.push_back(d.object);
            } else {
                keep.push_back(std::move(d));
            }
        }
        _delayedDestroys = std::move(keep);
    }
    while (!_pendingDestroys.empty()) {
        auto batch = std::move(_pendingDestroys);
        _pendingDestroys.clear();
        for (const Ref<Object>& ref : batch) {
            // The reference is empty when the object already went, for example with its parent or
            // through a second request for the same object.
            if (Object* o = ref.Get()) DestroyImmediate(*o);
        }
    }
}

// ---- Scenes -----------------------------------------------------------------------------------------

Scene& Runtime::ActiveScene() { return _activeScene != nullptr ? *_activeScene : *_defaultScene; }

std::vector<Scene*> Runtime::SearchOrder() const {
    std::vector<Scene*> out;
    out.reserve(_loaded.size() + 2);
    for (const auto& s : _loaded) out.push_back(s.get());
    out.push_back(_defaultScene.get());
    out.push_back(_persistentScene.get());
    return out;
}

void Runtime::SetActiveScene(Scene* scene) { _activeScene = scene; }

void Runtime::MarkSurvive(GameObject& object) {
    if (object.GetScene() == _persistentScene.get()) return;
    // Only roots are handed from scene to scene, so the object first leaves its parent. Its
    // children stay below it and survive with it.
    if (object.Parent() != nullptr) object.SetParent(nullptr, true);
    Scene* from = object.GetScene();
    if (from == nullptr) return;
    // Ownership passes through this pointer from the old scene to the persistent one. When
    // `Detach` hands nothing over, nothing is adopted.
    std::unique_ptr<GameObject> owned = from->Detach(object);
    if (owned) _persistentScene->AdoptRoot(std::move(owned));
}

void Runtime::QueueSceneRequest(std::shared_ptr<SceneRequest> request) { _sceneRequests.push_back(std::move(request)); }

void Runtime::BuildScene(SceneRequest& request) {
    // Set before anything can fail, so each request is built once even if it then waits many
    // frames for permission to activate.
    request.buildAttempted = true;
    std::function<void(Scene&)> builder;
    // A builder registered under the name wins; the provider is asked only for names that have
    // none.
    if (auto it = _sceneBuilders.find(request.name); it != _sceneBuilders.end()) {
        builder = it->second;
    } else if (_sceneProvider) {
        builder = _sceneProvider(request.name);
    }
    if (!builder) {
        Log::Error("Scene '" + request.name + "' cannot be loaded: no scene of that name exists");
        request.operation->_failed = true;
        request.operation->_done = true;
        return;
    }
    auto scene = std::make_unique<Scene>(request.name, Scene::Kind::Loaded);
    bool ok = true;
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + request.name + "' failed to build: " + e.what());
        ok = false;
    }
    if (!ok) {
        request.operation->_failed = true;
        request.operation->_done = true;
        return;
    }
    request.built = std::move(scene);
    // Built but not live: progress rests at 0.9 until `ActivateScene` sets 1.0 and marks the
    // operation done.
    request.operation->_progress = 0.9f;
}

void Runtime::TearDownScene(Scene& scene) {
    // Objects made by destroy hooks while the scene goes are destroyed with it.
    for (int pass = 0; pass < 8 && scene.RootCount() > 0; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(&scene.Root(i));
        for (const Ref<GameObject>& root : roots) {
            if (root) Lifecycle::DestroyObjectNow(*root);
        }
    }
    if (scene.RootCount() > 0) Log::Error("Objects kept being created while scene '" + scene.Name() + "' was unloaded");
    scene._live = false;
}

// Makes a built scene live. Unless the load is additive, loaded scenes and the contents of the
// default scene are destroyed first, while the persistent scene is left untouched.
void Runtime::ActivateScene(SceneRequest& request) {
    // Copied as text because the scene it names may be freed before the listeners are called.
    const std::string previousName = ActiveScene().Name();
    if (!request.additive) {
        // Taken out of `_loaded` before teardown, so destroy hooks no longer find these scenes in
        // the search order, and new objects they make go to the default scene, which is torn down
        // after them.
        auto loaded = std::move(_loaded);
        _loaded.clear();
        _activeScene = nullptr;
        for (auto& scene : loaded) TearDownScene(*scene);
        TearDownScene(*_defaultScene);
        // The default scene is emptied, not replaced, so it must be made live again after
        // teardown.
        _defaultScene->_live = true;
        // Clears destroy requests left over from the old scenes before hooks of the new scene run.
        RunDeferredDestroys();
    }
    Scene& scene = *request.built;
    _loaded.push_back(std::move(request.built));
    // An additive scene becomes active only when no loaded scene is. This and the entry in
    // `_loaded` come before `MakeLive`, so creation hooks already find the scene and create
    // objects in it.
    if (!request.additive || _activeScene == nullptr) _activeScene = &scene;
    Lifecycle::MakeLive(scene);
    request.operation->_progress = 1.0f;
    request.operation->_done = true;
    if (!request.additive) {
        // Iterates a copy, so a listener may subscribe or unsubscribe during the notice.
        auto listeners = _activeSceneChanged;
        for (auto& entry : listeners) {
            auto& notify = entry.second;
            Guard(nullptr, "active scene changed notice", [&] { notify(previousName, scene); });
        }
    }
}

// Builds every new request but activates at most one per call. If A is held back and B is allowed,
// both are built and both are kept, B waiting behind A; if both are allowed, A goes live in this
// frame and B in the next.
void Runtime::ApplySceneRequests() {
    bool activatedOne = false;
    std::vector<std::shared_ptr<SceneRequest>> keep;
    auto requests = std::move(_sceneRequests);
    _sceneRequests.clear();
    for (auto& request : requests) {
        if (!request->buildAttempted) BuildScene(*request);
        // A failed build is already marked done. It is dropped here and does not hold up the
        // requests behind it.
        if (request->operation->IsDone()) continue;
        if (!activatedOne && request->operation->AllowSceneActivation()) {
            activatedOne = true;
            ActivateScene(*request);
            continue;
        }
        keep.push_back(request);
        // Later requests wait until this one is activated, so that scenes arrive in request order.
        activatedOne = true;
    }
    // Requests queued by builders or hooks during this call go behind the ones still waiting,
    // which keeps request order.
    for (auto& r : _sceneRequests) keep.push_back(r);
    _sceneRequests = std::move(keep);
}

// ---- Focus and shutdown -------------------------------------------------------------------------------

void Runtime::NotifyFocus(bool hasFocus) {
    for (Scene* scene : SearchOrder()) {
        std::vector<Behaviour*> all;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (Behaviour* b : scene->Root(i).GetComponentsInChildren<Behaviour>()) all.push_back(b);
        }
        // The raw list becomes `Ref`s before the first hook runs, as a hook may destroy behaviours
        // later in the list.
        std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
        for (auto& ref : refs) {
            if (ref && ref->IsActiveAndEnabled())
                Guard(ref.Get(), "OnApplicationFocus", [&] { ref->OnApplicationFocus(hasFocus); });
        }
    }
}

// Runs once; later calls return at once. Quit hooks run on all active behaviours before anything
// is torn down, so each of them can still reach the others' objects unless an earlier hook
// destroyed them.
void Runtime::Shutdown() {
    if (_shutDown) return;
    std::vector<Ref<Behaviour>> live;
    for (Scene* scene : SearchOrder()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (Behaviour* b : scene->Root(i).GetComponentsInChildren<Behaviour>()) live.emplace_back(b);
        }
    }
    for (auto& ref : live) {
        if (ref && ref->IsActiveAndEnabled()) Guard(ref.Get(), "OnApplicationQuit", [&] { ref->OnApplicationQuit(); });
    }
    auto loaded = std::move(_loaded);
    _loaded.clear();
    _activeScene = nullptr;
    for (auto& scene : loaded) TearDownScene(*scene);
    TearDownScene(*_defaultScene);
    TearDownScene(*_persistentScene);
    // Queues are cleared after the teardown because its hooks may still add to them; what they
    // hold now is dropped without being run.
    _pendingDestroys.clear();
    _delayedDestroys.clear();
    _pendingStarts.clear();
    _frameWaits.clear();
    _endOfFrame.clear();
    _endOfFrameNext.clear();
    _fixedWaits.clear();
    _sceneRequests.clear();
    _frameList.clear();
    // Set last, so `IsShutDown` is still false while quit and destroy hooks run. From here on
    // `Frame` does nothing.
    _shutDown = true;
}

}  // namespace Engine
