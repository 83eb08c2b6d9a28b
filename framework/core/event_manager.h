// EventManager: the run-wide event hub that delivers every event to the listeners of its exact class.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/core/application_singleton.h"
#include "framework/core/base_event.h"
#include "framework/core/event_listener.h"
#include "framework/core/i_event_manager.h"
#include "framework/core/listener_key.h"
#include "framework/core/listener_lifetime.h"

namespace Tessel {

// The run-wide hub: one instance for the whole run (an application singleton), never reset between levels,
// so a listener that is not removed stays registered across scenes.
//
// Delivery contract:
// - An event reaches the listeners registered for exactly its run-time class, every subtype and target,
//   in registration order, before DispatchEvent returns.
// - Delivery is depth-first: an event dispatched by a listener is delivered completely inside that call.
// - The list in force when an event's delivery begins is the one used for it: a listener added meanwhile is
//   not called for it, one removed meanwhile is still called when its turn comes. Lists are immutable once
//   shared with a delivery (copy on write), so a delivery holds its list without copying it.
// - A listener whose owner has been destroyed is skipped (and later pruned); the order of the others holds.
// - Failures are not caught: an exception from a listener leaves DispatchEvent and the later listeners of
//   that event are not called; the queue is already empty, so the next dispatch works normally.
// - Nesting is bounded: a dispatch made while kMaxNestedDeliveries deliveries are already running is dropped
//   and logged as an error. Only a cycle of listeners that keep re-announcing (content whose transitions
//   fire each other at once) gets there; dropping the innermost event ends the cycle instead of the stack.
//
// Main thread only; re-entrant, no locks.
class EventManager final : public ApplicationSingleton<EventManager>, public IEventManager {
    VELORA_CLASS(EventManager, ApplicationSingleton<EventManager>)

public:
    // An empty hub, usable at once; Init() makes it fresh again.
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager() override = default;

    // Called once when the instance is installed: creates the listener maps and the event queue
    // (dropping every registration made before).
    void Init() override;

    using IEventManager::AddEventListener;
    using IEventManager::RemoveEventListener;

    void AddEventListener(EventListener listener) override;
    void RemoveEventListener(const ListenerKey& listener) override;
    void DispatchEvent(const BaseEvent<>& baseEvent) override;

    // Deliveries that may run inside one another before a further dispatch is dropped.
    static constexpr std::size_t kMaxNestedDeliveries = 128;

    // Listener identities on record (diagnostics). Records of destroyed owners are dropped from time to
    // time: such an identity can never be built again, so dropping its record changes no behaviour.
    [[nodiscard]] std::size_t RecordedListenerCount() const noexcept { return _actions.size(); }

private:
    struct Registration {
        std::uint64_t id;
        EventListener listener;
    };
    using RegistrationList = std::vector<Registration>;
    // The listeners of one class. `list` is never null; while a delivery holds it, it is not changed.
    struct Delegates {
        std::shared_ptr<RegistrationList> list;
    };
    // The most recent registration of one listener identity.
    struct Action {
        std::uint64_t registrationId;
        ListenerLifetime owner;
    };
    // First-in first-out; holds events only for the duration of the DispatchEvent that accepted them.
    class EventQueue {
    public:
        [[nodiscard]] bool Empty() const noexcept { return _head == _events.size(); }
        [[nodiscard]] std::size_t Size() const noexcept { return _events.size() - _head; }
        void Push(const BaseEvent<>* event) { _events.push_back(event); }
        const BaseEvent<>* Pop() noexcept;

    private:
        std::vector<const BaseEvent<>*> _events;
        std::size_t _head = 0;
    };
    // One slot of the small direct-mapped cache in front of the class lookup.
    struct RecentClass {
        const std::type_info* eventClass = nullptr;
        Delegates* delegates = nullptr;
    };
    static constexpr std::size_t kRecentClassSlots = 256;

    Delegates* FindDelegates(const std::type_info& eventClass);
    Delegates* FindDelegatesSlow(const std::type_info& eventClass);
    void ForgetCachedClasses();
    static RegistrationList& Writable(Delegates& delegates);
    void Deliver(const BaseEvent<>& event);
    void PruneDeadListeners(const std::type_info& eventClass);
    void SweepDeadOwners();

    std::unordered_map<std::type_index, Delegates> _delegates;
    std::unordered_map<ListenerKey, Action, ListenerKeyHash> _actions;
    EventQueue _eventsStack;

    // Class lookup by type_info address (a slot, then a map), falling back to _delegates, whose type_index
    // hash reads the class name. A null value means "no list"; both caches are cleared whenever a class
    // gets its list. Entries of _delegates are never erased, so the cached addresses stay valid.
    std::array<RecentClass, kRecentClassSlots> _recentClasses{};
    std::unordered_map<const std::type_info*, Delegates*> _delegatesByTypeInfo;
    std::uint64_t _lastRegistrationId = 0;
    // Deliveries running now (the depth of nested dispatches).
    std::size_t _deliveryDepth = 0;
    std::size_t _sweepAtRecordCount = kMinSweepRecordCount;

    static constexpr std::size_t kMinSweepRecordCount = 256;
};

}  // namespace Tessel
