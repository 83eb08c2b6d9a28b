// Runtime: the engine's heart — scenes, the lifecycle, the frame order, routines and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/runtime/frame_system.h"
#include "engine/runtime/time_state.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class AsyncOperation;

// One engine instance. Exactly one is current at a time (the newest alive); class-wide facades
// (Time, SceneManager, Object lookup) read the current one. Tests make one per test.
//
// The frame order (Frame):
//   pending scene loads are applied (teardown, build, creation/enable hooks, active-scene notice)
//   → time advances → input sampled → UI pointer events → physics steps (FixedUpdate, physics,
//   physics-step waits) → Start of new behaviours → Update → routines waiting for the next frame,
//   for seconds or for a condition → animators → LateUpdate → deferred destroys → render →
//   end-of-frame routines → deferred destroys made there.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static Runtime* TryCurrent();
    // A number unique to this runtime in the process; class-wide state tied to one run keys on it.
    [[nodiscard]] std::uint64_t Id() const { return _id; }

    // Runs one frame of `realDelta` seconds of real time (capped at the maximum frame time).
    void Frame(float realDelta);
    // Application end: focus and quit hooks, then every object of every scene is destroyed (disable
    // and destroy hooks run, surviving objects last), then the quit is recorded.
    void Shutdown();
    [[nodiscard]] bool IsShutDown() const { return _shutDown; }

    TimeState& Time() { return _time; }

    // Subsystems (input, UI, physics, animation, drawing), called in the order they were added; not
    // owned. A system may be added from inside another system's call: it takes part from then on.
    void AddFrameSystem(FrameSystem& system);
    void RemoveFrameSystem(FrameSystem& system);
    // Adds a subsystem that this runtime owns and destroys with itself, after Shutdown (for class-wide
    // facades that make their per-run system on first use).
    FrameSystem& AdoptFrameSystem(std::unique_ptr<FrameSystem> system);
    // The first frame system of class T taking part in this runtime (in the order they were added), or
    // null. Per-run facades find their system here, so a new runtime (each test's) starts without one.
    // The answer is remembered per class until a system is added or removed, so facades called many
    // times a frame (Input) pay for the search once.
    template <class T>
    [[nodiscard]] T* FindFrameSystem() const {
        const std::size_t slot = FrameSystemSlot<std::remove_cv_t<T>>();
        if (slot < _systemBySlot.size() && _systemBySlot[slot].generation == _systemsGeneration) {
            return static_cast<T*>(_systemBySlot[slot].system);
        }
        T* found = nullptr;
        for (FrameSystem* system : _systems) {
            if (auto* typed = dynamic_cast<T*>(system)) {
                found = typed;
                break;
            }
        }
        RememberFrameSystem(slot, const_cast<std::remove_cv_t<T>*>(found));
        return found;
    }

    // Called when the application gains or loses focus: OnApplicationFocus on every live behaviour.
    void NotifyFocus(bool hasFocus);

    // ---- Objects ----
    // Marks for destruction at the next destroy point of the frame; `delay` seconds of scaled time
    // postpone it.
    void Destroy(Object& object, float delay = 0.0f);
    // Destroys at once (disable hooks, then destroy hooks, then the memory).
    void DestroyImmediate(Object& object);

    // ---- Scenes ----
    [[nodiscard]] Scene& DefaultScene() { return *_defaultScene; }
    [[nodiscard]] Scene& PersistentScene() { return *_persistentScene; }
    [[nodiscard]] Scene& TemplateScene() { return *_templateScene; }
    // The scene new objects go to.
    [[nodiscard]] Scene& ActiveScene();
    // Scenes searched by find-by-class and by tag, in search order: loaded scenes in load order,
    // the default scene, then the surviving objects.
    [[nodiscard]] std::vector<Scene*> SearchOrder() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _loaded; }

    // ---- Internal to the engine (lifecycle and routines) ----
    void RegisterFrameBehaviour(Behaviour& behaviour);
    void UnregisterFrameBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    // Starts `routine` for a routine that awaits it; false when it ended at once (no suspension).
    bool StartNested(Routine::Handle awaiting, Routine routine);
    void WaitFor(Routine::Handle awaiting, const std::shared_ptr<RoutineState>& target);
    void WaitScaled(Routine::Handle h, float seconds);
    void WaitReal(Routine::Handle h, float seconds);
    void WaitNextFrame(Routine::Handle h);
    void WaitEndOfFrame(Routine::Handle h);
    void WaitFixed(Routine::Handle h);
    void WaitCondition(Routine::Handle h, std::function<bool()> ready);
    void KillRoutine(const std::shared_ptr<RoutineState>& state);
    void KillRoutinesOf(Behaviour& behaviour);

    // Calls `fn` and, when it throws, logs the failure with `context` and the hook's name.
    static void Guard(const Object* context, const char* what, const std::function<void()>& fn);

    // Scene loading (see SceneManager).
    struct SceneRequest;
    void QueueSceneRequest(std::shared_ptr<SceneRequest> request);
    void ApplySceneRequests();
    std::map<std::string, std::function<void(Scene&)>, std::less<>>& SceneBuilders() { return _sceneBuilders; }
    std::function<std::function<void(Scene&)>(const std::string&)>& SceneProvider() { return _sceneProvider; }
    std::vector<std::pair<int, std::function<void(const std::string&, Scene&)>>>& ActiveSceneChanged() {
        return _activeSceneChanged;
    }
    int NextSubscriptionId() { return ++_subscriptionCounter; }
    Scene* ActiveLoadedScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene);
    void MarkSurvive(GameObject& object);

private:
    // A small number per class asked for with FindFrameSystem, the same in every runtime.
    static std::size_t NewFrameSystemSlot();
    template <class T>
    static std::size_t FrameSystemSlot() {
        static const std::size_t slot = NewFrameSystemSlot();
        return slot;
    }
    void RememberFrameSystem(std::size_t slot, void* system) const;

    struct FrameWait {
        enum class Kind : std::uint8_t { NextFrame, Scaled, Real, Condition };
        std::shared_ptr<RoutineState> state;
        std::uint32_t token;
        Kind kind;
        std::int64_t frame;  // not before this frame
        double until;
        std::function<bool()> ready;
    };
    struct QueuedWake {
        std::shared_ptr<RoutineState> state;
        std::uint32_t token;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };

    void AdvanceTime(float realDelta);
    void RunPhysicsSteps();
    void RunStarts();
    void RunUpdates(std::uint8_t skipFlag);
    void QueueFrameWait(Routine::Handle h, FrameWait::Kind kind, double until = 0.0, std::function<bool()> ready = {});
    void RunFrameWaits();
    void RunEndOfFrame();
    void RunDeferredDestroys();
    void CompactFrameList();

    void Resume(const std::shared_ptr<RoutineState>& state, std::uint32_t token);
    void Finish(const std::shared_ptr<RoutineState>& state);
    std::shared_ptr<RoutineState> Adopt(Behaviour& owner, Routine::Handle handle);
    void Suspend(Routine::Handle h, QueuedWake& out);

    void BuildScene(SceneRequest& request);
    void ActivateScene(SceneRequest& request);
    void TearDownScene(Scene& scene);

    TimeState _time;
    std::vector<FrameSystem*> _systems;
    std::vector<std::unique_ptr<FrameSystem>> _ownedSystems;
    // FindFrameSystem's answers by class slot; an answer holds while its generation is the current one
    // (every addition or removal of a system starts a new generation). Null answers are remembered too.
    struct RememberedSystem {
        void* system = nullptr;
        std::uint64_t generation = 0;
    };
    mutable std::vector<RememberedSystem> _systemBySlot;
    std::uint64_t _systemsGeneration = 1;

    std::vector<Behaviour*> _frameList;
    std::size_t _frameListHoles = 0;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Object>> _pendingDestroys;
    std::vector<DelayedDestroy> _delayedDestroys;

    std::vector<FrameWait> _frameWaits;
    std::vector<FrameWait> _frameWaitsSpare;
    std::vector<QueuedWake> _endOfFrame;
    std::vector<QueuedWake> _fixedWaits;
    bool _inEndOfFrame = false;
    std::vector<QueuedWake> _endOfFrameNext;

    std::unique_ptr<Scene> _defaultScene;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _templateScene;
    std::vector<std::unique_ptr<Scene>> _loaded;
    Scene* _activeScene = nullptr;
    std::vector<std::shared_ptr<SceneRequest>> _sceneRequests;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> _sceneBuilders;
    std::function<std::function<void(Scene&)>(const std::string&)> _sceneProvider;
    std::vector<std::pair<int, std::function<void(const std::string&, Scene&)>>> _activeSceneChanged;
    int _subscriptionCounter = 0;

    bool _shutDown = false;
    std::uint64_t _id;
    Runtime* _previous = nullptr;
};

}  // namespace Engine
