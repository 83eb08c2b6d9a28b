// IEventManager: the publish/subscribe operations of the event hub.
#pragma once

#include <utility>

#include "framework/core/base_event.h"
#include "framework/core/event_listener.h"
#include "framework/core/listener_key.h"

namespace Tessel {

// Listeners are identified by (owner, handler): callers never keep what they registered and remove a
// listener by naming the same owner and handler again:
//
//     manager.AddEventListener<LevelObjectEvent>(this, &Door::OnLevelObjectEvent);
//     manager.RemoveEventListener<LevelObjectEvent>(this, &Door::OnLevelObjectEvent);
//
// A plain callable can listen too when the caller names a key that stands for it:
//
//     manager.AddEventListener<LevelEvent>(this, &kPauseKey, [this](const LevelEvent& e) { ... });
//     manager.RemoveEventListener<LevelEvent>(this, &kPauseKey);
//
// The owner derives from Engine::Object or Tessel::ListenerOwner (checked at compile time); a listener
// whose owner has been destroyed is never called.
class IEventManager {
public:
    virtual ~IEventManager() = default;

    // Appends `listener` to the list of its event class and records this registration under the
    // listener's identity, replacing any earlier record for that identity.
    virtual void AddEventListener(EventListener listener) = 0;
    // Takes the registration recorded for `listener` out of the list of its class (its last occurrence);
    // does nothing when the class has no list or the identity was never added.
    virtual void RemoveEventListener(const ListenerKey& listener) = 0;
    // Delivers `baseEvent` at once to every listener of its exact run-time class, in registration order.
    // Listeners receive it as `const T&`; it need not outlive the call.
    virtual void DispatchEvent(const BaseEvent<>& baseEvent) = 0;

    template <class T, class Owner, class Class>
    void AddEventListener(Owner* owner, void (Class::*handler)(const T&)) {
        AddEventListener(EventListener::Bind<T>(owner, handler));
    }
    template <class T, class Owner, class Class>
    void AddEventListener(Owner* owner, void (Class::*handler)(const T&) const) {
        AddEventListener(EventListener::Bind<T>(owner, handler));
    }
    template <class T, class Owner, class F>
    void AddEventListener(Owner* owner, const void* listenerKey, F&& callable) {
        AddEventListener(EventListener::Bind<T>(owner, listenerKey, std::forward<F>(callable)));
    }

    template <class T, class Owner, class Class>
    void RemoveEventListener(const Owner* owner, void (Class::*handler)(const T&)) {
        RemoveEventListener(ListenerKey::ForMethod<T>(owner, handler));
    }
    template <class T, class Owner, class Class>
    void RemoveEventListener(const Owner* owner, void (Class::*handler)(const T&) const) {
        RemoveEventListener(ListenerKey::ForMethod<T>(owner, handler));
    }
    template <class T, class Owner>
    void RemoveEventListener(const Owner* owner, const void* listenerKey) {
        RemoveEventListener(ListenerKey::ForKey<T>(owner, listenerKey));
    }

protected:
    IEventManager() = default;
    IEventManager(const IEventManager&) = default;
    IEventManager& operator=(const IEventManager&) = default;
};

}  // namespace Tessel
