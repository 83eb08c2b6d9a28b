// ProducerCallbackList: a class-wide callback list that hears an object producer.
#pragma once

#include <functional>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Tessel {

class ObjectProducerComponent;

// Subscribers add themselves when created or enabled and remove themselves when destroyed or disabled; each
// entry is held by its owner's handle, so an owner destroyed without removing itself is never called (and its
// entry is dropped). Invoke calls the living subscribers in the order they were added; one added or removed
// during an Invoke takes effect from the next one.
class ProducerCallbackList {
public:
    using Callback = std::function<void(ObjectProducerComponent& producer)>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(const Engine::Object& owner, Callback callback);
    void Remove(const Engine::Object& owner);
    void Invoke(ObjectProducerComponent& producer);
    [[nodiscard]] std::size_t Count() const;

private:
    struct Entry {
        Engine::Ref<const Engine::Object> owner;
        Callback callback;
    };
    std::vector<Entry> _entries;
};

}  // namespace Tessel
