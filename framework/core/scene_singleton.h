// SceneSingleton<T>: the manager of which a scene holds one, found or created on first request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/runtime/runtime.h"

namespace Tessel {

namespace detail {

// Class-wide state of one singleton class, tied to the runtime it was made in (each test's runtime
// starts clean).
struct SingletonState {
    std::uint64_t runtimeId = 0;
    Engine::Ref<Engine::Behaviour> instance;
    bool waitForNextScene = false;
    std::shared_ptr<void> watcher;  // listens for the next scene switch while waiting
};

SingletonState& StateFor(SingletonState& slot);
// Fails with "Trying to instantinate singleton in edit mode!" when the application is not running.
void CheckRunning();
// Listens (when the event hub exists) for the first scene-switch event, which ends the wait.
void WaitForNextScene(SingletonState& state);
// "Tessel.EventManager" for Tessel::EventManager: the object name of a created instance.
std::string FullClassName(const std::type_info& type);

}  // namespace detail

// `Instance`: the installed manager; else the first active T of the loaded scenes, installed; else,
// unless the class waits for the next scene or is abstract, a new object named after T's full class
// name with a new T. Installing calls `Init()` once, at once — possibly before T's creation hook.
// A second T destroys its own object when created. When the installed instance is destroyed,
// `Instance` returns empty until the next scene-switch event, so objects being torn down cannot
// re-create it.
//
// Derived classes that override Awake or OnDestroy call these versions first.
template <class T>
class SceneSingleton : public Engine::Behaviour {
public:
    // Makes derived classes' registry entries name Behaviour as their base.
    static const Engine::ClassInfo& StaticClass() { return Engine::Behaviour::StaticClass(); }

    static T* Instance() {
        detail::CheckRunning();
        detail::SingletonState& state = State();
        if (!state.instance) {
            if (T* found = Engine::FindObjectOfType<T>()) Install(found);
        }
        if (state.instance) return static_cast<T*>(state.instance.Get());
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            if (state.waitForNextScene) return nullptr;
            Engine::GameObject& object = Engine::GameObject::Create(detail::FullClassName(typeid(T)));
            T& created = object.template AddComponent<T>();
            Install(&created);
            return static_cast<T*>(state.instance.Get());
        }
    }

    // The installed instance without finding or creating one (for code that runs during teardown).
    static T* InstalledInstance() {
        if (Engine::Runtime::TryCurrent() == nullptr) return nullptr;
        return static_cast<T*>(State().instance.Get());
    }
    [[nodiscard]] static bool WaitingForNextScene() { return State().waitForNextScene; }

    // The manager's own initialisation, run once when it is installed.
    virtual void Init() = 0;

    void Awake() override {
        Install(static_cast<T*>(this));
        if (State().instance.Get() != this) Engine::Destroy(GetGameObject());
    }

    void OnDestroy() override {
        detail::SingletonState& state = State();
        if (state.instance.Get() != this) return;
        state.instance.Reset();
        state.waitForNextScene = true;
        detail::WaitForNextScene(state);
    }

protected:
    static void Install(T* value) {
        detail::SingletonState& state = State();
        if (state.instance) return;
        state.instance = Engine::Ref<Engine::Behaviour>(value);
        if (value != nullptr) value->Init();
    }

    static detail::SingletonState& State() {
        static detail::SingletonState slot;
        return detail::StateFor(slot);
    }
};

}  // namespace Tessel
