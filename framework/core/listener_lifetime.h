// ListenerLifetime: whether the owner of an event listener still exists, for either kind of owner.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "framework/core/listener_owner.h"

namespace Tessel {

// A listener owner is an engine object (watched through an Engine::Ref) or a ListenerOwner (watched
// through its lifetime token). Nothing else can own a listener, so no registration can dangle.
template <class Owner>
inline constexpr bool IsListenerOwner =
    std::is_base_of_v<Engine::Object, Owner> || std::is_base_of_v<ListenerOwner, Owner>;

class ListenerLifetime {
public:
    ListenerLifetime() = default;

    // Watches `owner`, which must be alive. Engine objects win when a class is both.
    template <class Owner>
    static ListenerLifetime Of(Owner* owner) {
        static_assert(IsListenerOwner<Owner>,
                      "a listener owner derives from Engine::Object or from Tessel::ListenerOwner");
        ListenerLifetime lifetime;
        if constexpr (std::is_base_of_v<Engine::Object, Owner>) {
            lifetime._object = Engine::Ref<Engine::Object>(static_cast<Engine::Object*>(owner));
        } else {
            lifetime._token = static_cast<const ListenerOwner*>(owner)->LifetimeToken();
        }
        return lifetime;
    }

    // The identity of `owner` as recorded by Of(owner), without creating anything: null when the owner
    // never registered a listener.
    template <class Owner>
    static const void* IdentityOf(const Owner* owner) {
        static_assert(IsListenerOwner<Owner>,
                      "a listener owner derives from Engine::Object or from Tessel::ListenerOwner");
        if constexpr (std::is_base_of_v<Engine::Object, Owner>) {
            // A live object holds its own reference to the cell, so this temporary Ref never frees it.
            const Engine::Ref<const Engine::Object> ref(static_cast<const Engine::Object*>(owner));
            return ref.Key();  // NOLINT(clang-analyzer-cplusplus.NewDelete)
        } else {
            return static_cast<const ListenerOwner*>(owner)->ListenerIdentity();
        }
    }

    [[nodiscard]] bool IsAlive() const noexcept { return _token ? _token->alive : static_cast<bool>(_object); }

    // Stable for as long as this lifetime exists, and never reused by a later owner meanwhile.
    [[nodiscard]] const void* Identity() const noexcept { return _token ? _token.get() : _object.Key(); }

private:
    Engine::Ref<Engine::Object> _object;
    std::shared_ptr<const ListenerOwner::Lifetime> _token;
};

}  // namespace Tessel
