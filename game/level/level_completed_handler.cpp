// LevelCompletedHandler: subscriptions held by handle.
#include "game/level/level_completed_handler.h"

#include <utility>

namespace Velora {

// Keeps at most one entry per owner, since Add calls Remove first; re-adding therefore moves an
// owner to the end of the call order.
void LevelCompletedHandler::Add(Engine::Object& owner, Callback callback) {
    Remove(owner);
    _entries.push_back(Entry{Engine::Ref<Engine::Object>(&owner), std::move(callback)});
}

void LevelCompletedHandler::Remove(const Engine::Object& owner) {
    std::erase_if(_entries, [&owner](const Entry& entry) { return entry.owner.Get() == &owner || !entry.owner; });
}

bool LevelCompletedHandler::IsSet() const {
    for (const Entry& entry : _entries) {
        if (entry.owner) return true;
    }
    return false;
}

void LevelCompletedHandler::Invoke(std::int32_t starsCount) {
    DropDead();
    // Calls go through a copy, because a callback may Add or Remove and so invalidate iterators
    // into `_entries`. The owner is tested again below, as an earlier callback may have destroyed
    // it.
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries) {
        if (entry.owner && entry.callback) entry.callback(starsCount);
    }
}

void LevelCompletedHandler::DropDead() {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.owner; });
}

}  // namespace Velora
