// EventManager: registration bookkeeping and the synchronous, depth-first delivery of events.
#include "framework/core/event_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace Tessel {

const BaseEvent<>* EventManager::EventQueue::Pop() noexcept {
    const BaseEvent<>* event = _events[_head++];
    if (Empty()) {
        // Keeps the capacity, so a steady stream of dispatches allocates nothing.
        _events.clear();
        _head = 0;
    }
    return event;
}

void EventManager::Init() {
    _delegates = {};
    _actions = {};
    _eventsStack = {};
    _recentClasses = {};
    _delegatesByTypeInfo = {};
    _sweepAtRecordCount = kMinSweepRecordCount;
}

void EventManager::AddEventListener(EventListener listener) {
    auto [position, inserted] = _delegates.try_emplace(listener.EventClass());
    if (inserted) {
        position->second.list = std::make_shared<RegistrationList>();
        ForgetCachedClasses();  // they may hold "no list" for this class
    }
    const std::uint64_t id = ++_lastRegistrationId;
    _actions.insert_or_assign(listener.Key(), Action{id, listener.Lifetime()});
    Writable(position->second).push_back(Registration{id, std::move(listener)});
    if (_actions.size() >= _sweepAtRecordCount) SweepDeadOwners();
}

void EventManager::RemoveEventListener(const ListenerKey& listener) {
    const auto delegates = _delegates.find(listener.eventClass);
    if (delegates == _delegates.end()) return;
    const auto action = _actions.find(listener);
    if (action == _actions.end()) return;

    const RegistrationList& current = *delegates->second.list;
    const std::uint64_t id = action->second.registrationId;
    const auto last = std::find_if(current.rbegin(), current.rend(),
                                   [id](const Registration& registration) { return registration.id == id; });
    if (last == current.rend()) return;
    const auto index = static_cast<std::ptrdiff_t>(std::distance(last, current.rend()) - 1);
    RegistrationList& list = Writable(delegates->second);
    list.erase(list.begin() + index);
}

void EventManager::DispatchEvent(const BaseEvent<>& baseEvent) {
    const Delegates* delegates = FindDelegates(typeid(baseEvent));
    if (delegates == nullptr || delegates->list->empty()) return;

    _eventsStack.Push(&baseEvent);
    // Never true: an event is taken out of the queue before its listeners run, so a dispatch from a
    // listener finds the queue empty and delivers at once (depth first). Events therefore never stay in
    // the queue beyond the call that accepted them.
    if (_eventsStack.Size() > 1) return;

    while (!_eventsStack.Empty()) {
        Deliver(*_eventsStack.Pop());
    }
}

EventManager::Delegates* EventManager::FindDelegates(const std::type_info& eventClass) {
    // Fibonacci hashing of the address picks the slot.
    const auto address = reinterpret_cast<std::uintptr_t>(&eventClass);
    const auto slot = static_cast<std::size_t>((static_cast<std::uint64_t>(address) * 0x9E3779B97F4A7C15ULL) >> 56U);
    static_assert(kRecentClassSlots == 256, "the slot is the top 8 bits of the hash");
    RecentClass& recent = _recentClasses[slot];
    if (recent.eventClass != &eventClass) recent = RecentClass{&eventClass, FindDelegatesSlow(eventClass)};
    return recent.delegates;
}

EventManager::Delegates* EventManager::FindDelegatesSlow(const std::type_info& eventClass) {
    if (const auto cached = _delegatesByTypeInfo.find(&eventClass); cached != _delegatesByTypeInfo.end()) {
        return cached->second;
    }
    const auto found = _delegates.find(std::type_index(eventClass));
    Delegates* delegates = found == _delegates.end() ? nullptr : &found->second;
    _delegatesByTypeInfo.emplace(&eventClass, delegates);
    return delegates;
}

void EventManager::ForgetCachedClasses() {
    _recentClasses = {};
    _delegatesByTypeInfo.clear();
}

EventManager::RegistrationList& EventManager::Writable(Delegates& delegates) {
    if (delegates.list.use_count() > 1) {
        // A delivery holds this list: it keeps the old one, later deliveries see the copy.
        delegates.list = std::make_shared<RegistrationList>(*delegates.list);
    }
    return *delegates.list;
}

void EventManager::Deliver(const BaseEvent<>& event) {
    const Delegates* delegates = FindDelegates(typeid(event));
    if (delegates == nullptr) return;
    if (_deliveryDepth >= kMaxNestedDeliveries) {
        Engine::Log::Error(fmt::format("Event dispatch nested deeper than {} deliveries: {} dropped",
                                       kMaxNestedDeliveries, detail::FullClassName(typeid(event))));
        return;
    }
    // Counts this delivery while it runs, also when a listener's failure leaves it.
    struct DepthScope {
        std::size_t& depth;
        explicit DepthScope(std::size_t& value) : depth(value) { ++depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        ~DepthScope() { --depth; }
    } depthScope(_deliveryDepth);

    // The list in force now; changes made by the listeners below replace it rather than alter it.
    const std::shared_ptr<const RegistrationList> listeners = delegates->list;
    bool sawDeadOwner = false;
    for (const Registration& registration : *listeners) {
        // Checked right before each call: an earlier listener may have destroyed this owner.
        if (registration.listener.IsAlive()) {
            registration.listener.Invoke(event);
        } else {
            sawDeadOwner = true;
        }
    }
    if (sawDeadOwner) PruneDeadListeners(typeid(event));
}

void EventManager::PruneDeadListeners(const std::type_info& eventClass) {
    // Looked up again: a listener may have re-initialised the hub.
    Delegates* delegates = FindDelegates(eventClass);
    if (delegates == nullptr) return;
    const auto isDead = [](const Registration& registration) { return !registration.listener.IsAlive(); };
    if (std::none_of(delegates->list->begin(), delegates->list->end(), isDead)) return;
    std::erase_if(Writable(*delegates), isDead);
}

void EventManager::SweepDeadOwners() {
    std::erase_if(_actions, [](const auto& entry) { return !entry.second.owner.IsAlive(); });
    for (auto& [eventClass, delegates] : _delegates) {
        const auto isDead = [](const Registration& registration) { return !registration.listener.IsAlive(); };
        if (std::any_of(delegates.list->begin(), delegates.list->end(), isDead)) {
            std::erase_if(Writable(delegates), isDead);
        }
    }
    // Amortised: the next sweep waits until the records have doubled.
    _sweepAtRecordCount = std::max(kMinSweepRecordCount, 2 * _actions.size());
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::EventManager)
