// ClassCallbacks: a class-wide list of no-argument callbacks, each held by its owner's handle.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/object/object.h"
#include "framework/core/owned_callback_list.h"

namespace Velora {

// Subscribers add themselves when created and remove themselves when destroyed; an owner destroyed without
// removing itself is never called. Invoke calls the living subscribers in the order they were added.
class ClassCallbacks {
public:
    using Callback = std::function<void()>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(const Engine::Object& owner, Callback callback) {
        _callbacks.Add(owner, [callback = std::move(callback)](int&) {
            if (callback) callback();
        });
    }
    void Remove(const Engine::Object& owner) { _callbacks.Remove(owner); }
    void Invoke() {
        int unused = 0;
        _callbacks.Invoke(unused);
    }
    [[nodiscard]] std::size_t Count() const { return _callbacks.Count(); }

private:
    Tessel::OwnedCallbackList<int> _callbacks;
};

}  // namespace Velora
