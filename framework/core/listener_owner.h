// ListenerOwner: the base that lets a plain (non-engine) object own event listeners safely.
#pragma once

#include <memory>

namespace Tessel {

// Event listeners are bound to an owner, and the hub never calls a listener whose owner is gone.
// Engine objects are watched through their Engine::Ref; any other owner (trigger handlers, records)
// derives from ListenerOwner, whose shared lifetime token is cleared when the object is destroyed.
//
// The token is cleared when this base is destroyed, i.e. after the derived class's destructor body and
// members. A derived class whose handlers could be reached from its own destruction removes its
// listeners in its destructor (as owners do anyway when they stop listening).
//
// A copy is a new owner: it starts with a token of its own, and the listeners stay with the original.
class ListenerOwner {
public:
    // What registrations watch: `alive` is cleared when the owner is destroyed.
    struct Lifetime {
        bool alive = true;
    };

    // The token shared with registrations; created on first use.
    [[nodiscard]] std::shared_ptr<const Lifetime> LifetimeToken() const {
        if (!_lifetime) _lifetime = std::make_shared<Lifetime>();
        return _lifetime;
    }

    // The owner's identity for listener lookup: the token's address, or null while no token exists (then
    // nothing was ever registered by this owner). The token outlives the owner while registrations
    // hold it, so a later object can never take over a dead owner's identity.
    [[nodiscard]] const void* ListenerIdentity() const noexcept { return _lifetime.get(); }

protected:
    ListenerOwner() = default;
    ListenerOwner(const ListenerOwner& /*other*/) noexcept {}
    // Assignment copies nothing: the object keeps its own identity and listeners (so self-assignment is moot).
    ListenerOwner& operator=(const ListenerOwner& /*other*/) noexcept {  // NOLINT(bugprone-unhandled-self-assignment)
        return *this;
    }
    ~ListenerOwner() {
        if (_lifetime) _lifetime->alive = false;
    }

private:
    mutable std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace Tessel
