// OrderedRefSet<T>: a set of engine objects held by handle, kept in insertion order, blind to destroyed members.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Tessel {

// Members are identified by instance id (never reused in a run), so a destroyed member can never be mistaken for
// an object made later at the same address. Destroyed members are never handed out: Alive() leaves them out, and
// Prune() drops them. Iteration order is insertion order (removal keeps the order of the rest), so everything
// that walks a set acts in a deterministic order.
template <class T>
class OrderedRefSet {
public:
    // True when `member` was not in the set.
    bool Insert(T* member) {
        if (member == nullptr || !_ids.insert(Id(member)).second) return false;
        _members.emplace_back(member);
        return true;
    }
    // True when `member` was in the set.
    bool Erase(const T* member) {
        if (member == nullptr || _ids.erase(Id(member)) == 0) return false;
        const auto it = std::find_if(_members.begin(), _members.end(),
                                     [member](const Engine::Ref<T>& ref) { return ref.Get() == member; });
        if (it != _members.end()) _members.erase(it);
        return true;
    }
    [[nodiscard]] bool Contains(const T* member) const { return member != nullptr && _ids.count(Id(member)) > 0; }
    void Clear() {
        _ids.clear();
        _members.clear();
    }
    // Drops destroyed members.
    void Prune() {
        std::vector<Engine::Ref<T>> alive;
        alive.reserve(_members.size());
        _ids.clear();
        for (Engine::Ref<T>& ref : _members) {
            if (T* member = ref.Get()) {
                _ids.insert(Id(member));
                alive.push_back(std::move(ref));
            }
        }
        _members = std::move(alive);
    }
    // The members that still exist, in insertion order.
    [[nodiscard]] std::vector<T*> Alive() const {
        std::vector<T*> alive;
        alive.reserve(_members.size());
        for (const Engine::Ref<T>& ref : _members) {
            if (T* member = ref.Get()) alive.push_back(member);
        }
        return alive;
    }
    // Entries, destroyed ones included (they read empty).
    [[nodiscard]] const std::vector<Engine::Ref<T>>& Entries() const { return _members; }
    [[nodiscard]] std::size_t AliveCount() const {
        return static_cast<std::size_t>(
            std::count_if(_members.begin(), _members.end(), [](const Engine::Ref<T>& ref) { return bool(ref); }));
    }

private:
    static std::int32_t Id(const T* member) { return static_cast<const Engine::Object*>(member)->GetInstanceID(); }

    std::unordered_set<std::int32_t> _ids;
    std::vector<Engine::Ref<T>> _members;
};

}  // namespace Tessel
