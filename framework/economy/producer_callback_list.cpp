// ProducerCallbackList: subscriptions held by handle.
#include "framework/economy/producer_callback_list.h"

#include <utility>

namespace Tessel {

// Holds at most one callback per owner and calls them in the order they were added. Adding removes
// the owner's earlier entry first, so an owner added again moves to the end. Entries whose owner
// is gone are dropped along the way.
void ProducerCallbackList::Add(const Engine::Object& owner, Callback callback) {
    Remove(owner);
    _entries.push_back(Entry{Engine::Ref<const Engine::Object>(&owner), std::move(callback)});
}

void ProducerCallbackList::Remove(const Engine::Object& owner) {
    std::erase_if(_entries, [&owner](const Entry& entry) { return entry.owner.Get() == &owner || !entry.owner; });
}

std::size_t ProducerCallbackList::Count() const {
    std::size_t count = 0;
    for (const Entry& entry : _entries) {
        if (entry.owner) ++count;
    }
    return count;
}

void ProducerCallbackList::Invoke(ObjectProducerComponent& producer) {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.owner; });
    // Callbacks may add or remove entries, so the loop runs over a copy; an entry removed
    // meanwhile is still called if its owner lives.
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries) {
        if (entry.owner && entry.callback) entry.callback(producer);
    }
}

}  // namespace Tessel
