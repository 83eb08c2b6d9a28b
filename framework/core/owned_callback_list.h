// OwnedCallbackList: a class-wide list of callbacks, each held by its owner's handle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Tessel {

// Subscribers add themselves when created or enabled and remove themselves when destroyed or disabled; each
// entry is held by its owner's handle, so an owner destroyed without removing itself is never called (and its
// entry is dropped). Invoke calls the living subscribers in the order they were added; one added or removed
// during an Invoke takes effect from the next one, and once the argument (an engine object) is destroyed no one
// else hears it. `Arg` may also be a plain value type (a count).
template <class Arg>
class OwnedCallbackList {
public:
    using Callback = std::function<void(Arg&)>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(const Engine::Object& owner, Callback callback) {
        Remove(owner);
        _entries.push_back(Entry{Engine::Ref<const Engine::Object>(&owner), std::move(callback)});
    }

    void Remove(const Engine::Object& owner) {
        std::erase_if(_entries, [&owner](const Entry& entry) { return entry.owner.Get() == &owner || !entry.owner; });
    }

    void Invoke(Arg& argument) {
        std::erase_if(_entries, [](const Entry& entry) { return !entry.owner; });
        const std::vector<Entry> entries = _entries;
        if constexpr (std::is_base_of_v<Engine::Object, Arg>) {
            const Engine::Ref<Arg> target(&argument);
            for (const Entry& entry : entries) {
                if (!target) return;
                if (entry.owner && entry.callback) entry.callback(*target.Get());
            }
        } else {
            // A plain value (a count, a flag) cannot be destroyed by a subscriber.
            for (const Entry& entry : entries) {
                if (entry.owner && entry.callback) entry.callback(argument);
            }
        }
    }

    // The living subscribers.
    [[nodiscard]] std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return bool(entry.owner); }));
    }

private:
    struct Entry {
        Engine::Ref<const Engine::Object> owner;
        Callback callback;
    };
    std::vector<Entry> _entries;
};

}  // namespace Tessel
