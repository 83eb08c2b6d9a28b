// BaseEvent<>: the root of all events; BaseEvent<TEventType, TEventTarget>: the base of every event class.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Tessel {

// One class template serves both levels of the event hierarchy:
//   BaseEvent<>                         the data-less root (the explicit specialization BaseEvent<void, void>);
//                                       the hub stores and passes every event as `const BaseEvent<>&`.
//   BaseEvent<TEventType, TEventTarget> the generic base of every concrete event class, which derives from
//                                       the root and carries `EventSubtype` and `Target`.
// The root is polymorphic so that the hub can read the exact run-time class of an event (`typeid`).
template <class TEventType = void, class TEventTarget = void>
class BaseEvent;

template <>
class BaseEvent<void, void> {
public:
    virtual ~BaseEvent() = default;

protected:
    // Only event classes create events, and only whole events are copied (never a sliced root).
    BaseEvent() = default;
    BaseEvent(const BaseEvent&) = default;
    BaseEvent(BaseEvent&&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;
    BaseEvent& operator=(BaseEvent&&) = default;
};

// Concrete event classes derive from one BaseEvent<TEventType, TEventTarget>, are `final` (events are
// delivered by their exact class, so there are no subclasses of them), and take (eventSubtype, target)
// followed by their payload; a class whose target always stays empty takes the subtype (and payload) only.
//
// Events are small values, built by the dispatcher for one dispatch and passed to listeners as `const T&`.
// A listener that needs the event after its call returns keeps a copy, not the reference.
template <class TEventType, class TEventTarget>
class BaseEvent : public BaseEvent<> {
    static_assert(std::is_enum_v<TEventType>, "an event subtype is an enumeration");
    static_assert(sizeof(std::underlying_type_t<TEventType>) == sizeof(std::int32_t),
                  "event subtypes are stored as 32-bit integers");

public:
    using EventType = TEventType;
    using EventTarget = TEventTarget;

    // Which kind of event of this class this is.
    [[nodiscard]] TEventType EventSubtype() const noexcept { return _eventSubtype; }
    // The object the event is about (usually its dispatcher); empty for some classes.
    [[nodiscard]] const TEventTarget& Target() const noexcept { return _target; }

    ~BaseEvent() override = default;

protected:
    BaseEvent() = default;
    BaseEvent(TEventType eventSubtype, TEventTarget target) : _eventSubtype(eventSubtype), _target(std::move(target)) {}
    BaseEvent(const BaseEvent&) = default;
    BaseEvent(BaseEvent&&) noexcept(std::is_nothrow_move_constructible_v<TEventTarget>) = default;
    BaseEvent& operator=(const BaseEvent&) = default;
    BaseEvent& operator=(BaseEvent&&) noexcept(std::is_nothrow_move_assignable_v<TEventTarget>) = default;

    // For the few classes that are built empty and filled in by an `Init` method of their own.
    void Assign(TEventType eventSubtype, TEventTarget target) {
        _eventSubtype = eventSubtype;
        _target = std::move(target);
    }

private:
    TEventType _eventSubtype{};
    TEventTarget _target{};
};

// T is a concrete event class: derived from BaseEvent<> and final, so that "exactly this class" is well
// defined and viewing a delivered event as T always succeeds.
template <class T>
inline constexpr bool IsEventClass = std::conjunction_v<std::is_base_of<BaseEvent<>, T>, std::is_final<T>>;

}  // namespace Tessel
