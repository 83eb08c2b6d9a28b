// ListenerKey: the identity of an event listener, by which a rebuilt listener finds its registration.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "framework/core/base_event.h"
#include "framework/core/listener_lifetime.h"

namespace Tessel {

namespace detail {
template <class Method>
struct MemberClass;
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using Type = C;
};
template <class Method>
using MemberClassOf = typename MemberClass<Method>::Type;
}  // namespace detail

// A listener is identified by (owner, handler) together with the event class it listens to, so a listener
// built anew from the same owner and handler is the same listener. The handler part is the bytes of the
// member-function pointer, or the caller's key for a listener made from a plain callable.
//
// Handler bytes are compared, not the functions' code: a link step that folds identical functions into one
// (identical-code folding of address-taken functions) would merge the identities of two such handlers.
struct ListenerKey {
    enum class Kind : std::uint8_t { Method, Keyed };
    static constexpr std::size_t kHandlerBytes = 4 * sizeof(void*);

    const void* owner = nullptr;
    std::type_index eventClass = typeid(void);
    Kind kind = Kind::Method;
    std::array<unsigned char, kHandlerBytes> handler{};

    bool operator==(const ListenerKey& other) const = default;

    // The identity of (owner, handler) listening to T; builds nothing for an owner that never listened.
    template <class T, class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    static ListenerKey ForMethod(const Owner* owner, Method handler) {
        static_assert(sizeof(Method) <= kHandlerBytes, "member-function pointer larger than expected");
        static_assert(std::is_base_of_v<detail::MemberClassOf<Method>, Owner>,
                      "the handler is a member of the owner's class");
        ListenerKey key = Base<T>(ListenerLifetime::IdentityOf(owner), Kind::Method);
        std::memcpy(key.handler.data(), &handler, sizeof handler);
        return key;
    }

    // The identity of (owner, key) listening to T, for listeners made from plain callables.
    template <class T, class Owner>
    static ListenerKey ForKey(const Owner* owner, const void* listenerKey) {
        ListenerKey key = Base<T>(ListenerLifetime::IdentityOf(owner), Kind::Keyed);
        std::memcpy(key.handler.data(), static_cast<const void*>(&listenerKey), sizeof listenerKey);
        return key;
    }

private:
    template <class T>
    static ListenerKey Base(const void* ownerIdentity, Kind kind) {
        static_assert(IsEventClass<T>, "T is a concrete (final) event class");
        ListenerKey key;
        key.owner = ownerIdentity;
        key.eventClass = typeid(T);
        key.kind = kind;
        return key;
    }
};

struct ListenerKeyHash {
    std::size_t operator()(const ListenerKey& key) const noexcept {
        // FNV-1a over the handler bytes, mixed with the owner and the class.
        std::size_t hash = 14695981039346656037ULL & static_cast<std::size_t>(-1);
        for (unsigned char byte : key.handler) {
            hash = (hash ^ byte) * static_cast<std::size_t>(1099511628211ULL);
        }
        hash ^= std::hash<const void*>{}(key.owner) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        hash ^= key.eventClass.hash_code() + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        return hash ^ static_cast<std::size_t>(key.kind);
    }
};

}  // namespace Tessel
