// EventListener: a callable bound to an owner and a handler for one event class, with its identity.
#pragma once

#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "framework/core/base_event.h"
#include "framework/core/listener_key.h"
#include "framework/core/listener_lifetime.h"

namespace Tessel {

// Handlers are member functions `void Handler(const T&)` (const or not) of the owner or of one of its
// bases; a plain callable `void(const T&)` can stand in for a handler when the caller gives the key that
// identifies it. The owner must derive from Engine::Object or ListenerOwner; the hub checks the owner's
// lifetime before every call, so a listener whose owner was destroyed is never called.
class EventListener {
public:
    template <class T, class Owner, class Class>
    static EventListener Bind(Owner* owner, void (Class::*handler)(const T&)) {
        return BindMethod<T, Owner, Class>(owner, handler);
    }

    template <class T, class Owner, class Class>
    static EventListener Bind(Owner* owner, void (Class::*handler)(const T&) const) {
        return BindMethod<T, Owner, Class>(owner, handler);
    }

    // A callable identified by (owner, listenerKey); the callable must be copyable.
    template <class T, class Owner, class F>
    static EventListener Bind(Owner* owner, const void* listenerKey, F&& callable) {
        static_assert(IsEventClass<T>, "T is a concrete (final) event class");
        static_assert(std::is_invocable_v<std::decay_t<F>&, const T&>, "the callable takes `const T&`");
        EventListener listener;
        listener._lifetime = ListenerLifetime::Of(owner);  // first: it creates the identity ForKey reads
        listener._key = ListenerKey::ForKey<T>(owner, listenerKey);
        listener._callable = [call = std::forward<F>(callable)](const BaseEvent<>& event) mutable {
            call(static_cast<const T&>(event));
        };
        listener._invoke = &CallCallable;
        return listener;
    }

    [[nodiscard]] const ListenerKey& Key() const noexcept { return _key; }
    [[nodiscard]] const std::type_index& EventClass() const noexcept { return _key.eventClass; }
    [[nodiscard]] const ListenerLifetime& Lifetime() const noexcept { return _lifetime; }
    [[nodiscard]] bool IsAlive() const noexcept { return _lifetime.IsAlive(); }

    // Calls the handler with `event` viewed as the listener's class. `event` is exactly of that class
    // and the owner is alive (the hub checks both).
    void Invoke(const BaseEvent<>& event) const { _invoke(*this, event); }

private:
    using Invoker = void (*)(const EventListener&, const BaseEvent<>&);

    EventListener() = default;

    template <class T, class Owner, class Class, class Method>
    static EventListener BindMethod(Owner* owner, Method handler) {
        static_assert(IsEventClass<T>, "T is a concrete (final) event class");
        static_assert(std::is_base_of_v<Class, Owner>, "the handler is a member of the owner's class");
        EventListener listener;
        listener._lifetime = ListenerLifetime::Of(owner);  // first: it creates the identity ForMethod reads
        listener._key = ListenerKey::ForMethod<T>(owner, handler);
        listener._object = static_cast<Class*>(owner);
        listener._invoke = &CallMethod<T, Class, Method>;
        return listener;
    }

    template <class T, class Class, class Method>
    static void CallMethod(const EventListener& self, const BaseEvent<>& event) {
        Method handler;
        std::memcpy(static_cast<void*>(&handler), self._key.handler.data(), sizeof handler);
        (static_cast<Class*>(self._object)->*handler)(static_cast<const T&>(event));
    }

    static void CallCallable(const EventListener& self, const BaseEvent<>& event) { self._callable(event); }

    ListenerKey _key;
    ListenerLifetime _lifetime;
    Invoker _invoke = nullptr;
    void* _object = nullptr;
    std::function<void(const BaseEvent<>&)> _callable;
};

}  // namespace Tessel
