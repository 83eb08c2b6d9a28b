// LevelCompletedHandler: the class-wide callback list that hears the star count of every won level.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Velora {

// Subscribers add themselves when created or enabled and remove themselves when destroyed or disabled;
// each entry is held by its owner's handle, so an owner destroyed without removing itself is never called
// (and its entry is dropped). Invoke calls the living subscribers in the order they were added; one added
// or removed during an Invoke takes effect from the next one.
class LevelCompletedHandler {
public:
    using Callback = std::function<void(std::int32_t starsCount)>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(Engine::Object& owner, Callback callback);
    void Remove(const Engine::Object& owner);
    [[nodiscard]] bool IsSet() const;
    void Invoke(std::int32_t starsCount);

private:
    struct Entry {
        Engine::Ref<Engine::Object> owner;
        Callback callback;
    };
    void DropDead();
    std::vector<Entry> _entries;
};

}  // namespace Velora
