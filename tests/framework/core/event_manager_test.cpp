// Tests of the event hub: exact-class delivery, order, nesting, list in force, removal, failures, dead owners.
#include "framework/core/event_manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/object.h"
#include "framework/core/base_event.h"
#include "framework/core/listener_owner.h"

namespace Tessel {
namespace {

// Checks the hub by having handlers write short strings to one shared log and comparing that log
// as a whole, so a missing, extra or misplaced call fails the same check. A test registers owners,
// dispatches events and lets each handler append its entry. A handler may then run an action that
// calls back into the hub, which is how nesting, changes during delivery and exceptions are
// provoked. Owners are locals of the test body or held by unique_ptr there, so a test picks the
// moment an owner dies while hub and log live on in the fixture.
enum class PingType : std::int32_t { First = 0, Second = 1, Third = 2 };
enum class PongType : std::int32_t { Only = 1 };

// Two classes over the same generic base: delivery must tell them apart by their exact class.
class PingEvent final : public BaseEvent<PingType, std::int32_t> {
public:
    PingEvent(PingType eventSubtype, std::int32_t target) : BaseEvent(eventSubtype, target) {}
};
class OtherPingEvent final : public BaseEvent<PingType, std::int32_t> {
public:
    OtherPingEvent(PingType eventSubtype, std::int32_t target) : BaseEvent(eventSubtype, target) {}
};
class PongEvent final : public BaseEvent<PongType, std::int32_t> {
public:
    // Takes no subtype because PongType has a single value; tests tell pongs apart by target.
    explicit PongEvent(std::int32_t target) : BaseEvent(PongType::Only, target) {}
};

using Log = std::vector<std::string>;

// Formats an entry as name:subtype/target with the subtype as its number, so PingType::Third with
// target -7 sent to "b" reads "b:2/-7".
std::string Entry(const std::string& name, const PingEvent& event) {
    return name + ":" + std::to_string(static_cast<int>(event.EventSubtype())) + "/" + std::to_string(event.Target());
}

// A plain owner that logs every call and can run an action inside its handler.
class Recorder : public ListenerOwner {
public:
    // The log is borrowed, not owned, and must outlive the recorder. A copied recorder writes to
    // the same log under the same name.
    Recorder(std::string name, Log& log) : _name(std::move(name)), _log(&log) {}

    // The entry is written before the action runs. Entries made by a nested dispatch therefore
    // follow it, and a handler that throws has still left its mark in the log.
    void OnPing(const PingEvent& event) {
        _log->push_back(Entry(_name, event));
        // The action is optional; calling an empty std::function would throw
        // std::bad_function_call.
        if (_onPing) _onPing(event);
    }
    void OnOtherPing(const OtherPingEvent& /*event*/) { _log->push_back(_name + ":other"); }
    void OnPong(const PongEvent& event) {
        _log->push_back(_name + ":pong/" + std::to_string(event.Target()));
        if (_onPong) _onPong(event);
    }
    // A second handler for the same event class, so one owner can hold two ping registrations.
    // Being const, it also covers registration through a pointer to a const member function.
    void OnPingConst(const PingEvent& /*event*/) const { _log->push_back(_name + ":const"); }

    std::function<void(const PingEvent&)> _onPing;
    std::function<void(const PongEvent&)> _onPong;

private:
    std::string _name;
    Log* _log;
};

// An engine object listening to the hub.
class EngineRecorder : public Engine::Object {
public:
    // The name goes to the engine object and is read back through Name() in the handler, so a call
    // after destruction would touch memory of the dead object.
    EngineRecorder(std::string name, Log& log) : Object(std::move(name)), _log(&log) {}
    void OnPing(const PingEvent& event) { _log->push_back(Entry(Name(), event)); }

private:
    Log* _log;
};

// GoogleTest builds a fresh fixture for each test, so hub and log start without anything left by
// an earlier test.
class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() { hub.Init(); }

    void Listen(Recorder& recorder) { hub.AddEventListener<PingEvent>(&recorder, &Recorder::OnPing); }
    // Removal has to name the same owner and handler pair that Listen registered; an OnPingConst
    // registration of the same recorder stays.
    void Unlisten(Recorder& recorder) { hub.RemoveEventListener<PingEvent>(&recorder, &Recorder::OnPing); }
    // The event is a temporary that lives until DispatchEvent returns, so a handler must not keep
    // a reference to it.
    void Ping(PingType type = PingType::First, std::int32_t target = 0) { hub.DispatchEvent(PingEvent(type, target)); }

    EventManager hub;
    Log log;
};

TEST_F(EventManagerTest, DeliversOnlyToListenersOfTheExactRunTimeClass) {
    Recorder ping("ping", log);
    Recorder other("other", log);
    Recorder pong("pong", log);
    Listen(ping);
    hub.AddEventListener<OtherPingEvent>(&other, &Recorder::OnOtherPing);
    hub.AddEventListener<PongEvent>(&pong, &Recorder::OnPong);

    const OtherPingEvent otherEvent(PingType::Second, 5);
    // The static type here is the root class. The hub has to look up listeners by the run-time
    // class of the object, or "other" would not be found.
    const BaseEvent<>& asRoot = otherEvent;
    hub.DispatchEvent(asRoot);
    hub.DispatchEvent(PingEvent(PingType::Third, 6));

    // The entry "ping:2/6" is Third with target 6. The pong listener stays silent, and so does
    // "ping" for the first event, although both ping classes share one base.
    EXPECT_EQ(log, (Log{"other:other", "ping:2/6"}));
}

TEST_F(EventManagerTest, CallsEveryListenerForEverySubtypeAndTargetInRegistrationOrder) {
    Recorder a("a", log);
    Recorder b("b", log);
    Recorder c("c", log);
    // Registered as b, a, c while built as a, b, c, so an order taken from construction or name
    // would show up in the log.
    Listen(b);
    Listen(a);
    hub.AddEventListener<PingEvent>(&c, &Recorder::OnPingConst);

    Ping(PingType::First, 1);
    Ping(PingType::Third, -7);

    EXPECT_EQ(log, (Log{"b:0/1", "a:0/1", "c:const", "b:2/-7", "a:2/-7", "c:const"}));
}

TEST_F(EventManagerTest, ListenersReceiveTheDispatchedEventItself) {
    Recorder recorder("r", log);
    const PingEvent* received = nullptr;
    recorder._onPing = [&received](const PingEvent& event) { received = &event; };
    Listen(recorder);

    const PingEvent event(PingType::Second, 3);
    hub.DispatchEvent(event);

    // Addresses are compared, so delivering an equal copy of the event would fail.
    EXPECT_EQ(received, &event);
}

TEST_F(EventManagerTest, NestedDispatchIsDepthFirst) {
    Recorder a1("A1", log);
    Recorder a2("A2", log);
    Recorder y1("Y1", log);
    Recorder y2("Y2", log);
    a1._onPing = [this](const PingEvent&) {
        log.push_back("A1 dispatches Y");
        // The inner dispatch is complete when this call returns: Y1 and Y2 have both run before
        // "A1 goes on" is written, and A2 gets the outer ping after that.
        hub.DispatchEvent(PongEvent(9));
        log.push_back("A1 goes on");
    };
    Listen(a1);
    Listen(a2);
    hub.AddEventListener<PongEvent>(&y1, &Recorder::OnPong);
    hub.AddEventListener<PongEvent>(&y2, &Recorder::OnPong);

    Ping();

    EXPECT_EQ(log, (Log{"A1:0/0", "A1 dispatches Y", "Y1:pong/9", "Y2:pong/9", "A1 goes on", "A2:0/0"}));
}

TEST_F(EventManagerTest, NestedDispatchOfTheSameClassIsDeliveredInsideTheOuterCall) {
    Recorder a1("A1", log);
    Recorder a2("A2", log);
    a1._onPing = [this](const PingEvent& event) {
        // The target marks the outer ping. Without this check each nested ping would start another
        // one and the recursion would not end.
        if (event.Target() == 0) Ping(PingType::Second, 1);
    };
    Listen(a1);
    Listen(a2);

    Ping();

    // A2 sees the inner ping 1/1 before the outer 0/0, because A1 sends the inner one while the
    // outer delivery is still at its first listener.
    EXPECT_EQ(log, (Log{"A1:0/0", "A1:1/1", "A2:1/1", "A2:0/0"}));
}

TEST_F(EventManagerTest, ListenerAddedDuringDeliveryIsCalledFromTheNextDispatchOn) {
    Recorder adder("adder", log);
    Recorder late("late", log);
    Recorder last("last", log);
    adder._onPing = [this, &late](const PingEvent& event) {
        // Adds the listener on the first ping only; a repeat on the second would leave "late"
        // registered twice and called twice from the next dispatch on.
        if (event.Target() == 0) Listen(late);
    };
    Listen(adder);
    Listen(last);

    Ping(PingType::First, 0);
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"adder:0/0", "last:0/0", "adder:0/1", "last:0/1", "late:0/1"}));
}

TEST_F(EventManagerTest, ListenerRemovedDuringDeliveryIsStillCalledForThatEventOnly) {
    Recorder remover("remover", log);
    Recorder victim("victim", log);
    Recorder self("self", log);
    remover._onPing = [this, &victim](const PingEvent&) { Unlisten(victim); };
    self._onPing = [this, &self](const PingEvent&) { Unlisten(self); };
    // The remover is first in the list, so the victim's turn is still to come when its
    // registration is taken out.
    Listen(remover);
    Listen(self);
    Listen(victim);

    Ping(PingType::First, 0);
    Ping(PingType::First, 1);

    // On the second ping the remover asks again for a victim that is already gone, which changes
    // nothing.
    EXPECT_EQ(log, (Log{"remover:0/0", "self:0/0", "victim:0/0", "remover:0/1"}));
}

TEST_F(EventManagerTest, ChangesDuringANestedDeliveryLeaveTheOuterListIntact) {
    Recorder outer("outer", log);
    Recorder second("second", log);
    Recorder added("added", log);
    Recorder nested("nested", log);
    // Both pings start a pong, so the nested handler changes the ping list twice, each time while
    // a ping is being delivered.
    outer._onPing = [this](const PingEvent&) { hub.DispatchEvent(PongEvent(1)); };
    nested._onPong = [this, &second, &added](const PongEvent&) {
        Unlisten(second);
        Listen(added);
    };
    Listen(outer);
    Listen(second);
    hub.AddEventListener<PongEvent>(&nested, &Recorder::OnPong);

    Ping(PingType::First, 0);
    Ping(PingType::First, 1);

    // The second ping finds outer and added. During it the nested handler registers "added" once
    // more, but that new entry waits for a later dispatch, so "added:0/1" appears once.
    EXPECT_EQ(log, (Log{"outer:0/0", "nested:pong/1", "second:0/0",  // list in force for the first ping
                        "outer:0/1", "nested:pong/1", "added:0/1"}));
}

TEST_F(EventManagerTest, RemovalByRebuildingTheListenerFromOwnerAndHandler) {
    Recorder removed("removed", log);
    Recorder sameHandler("sameHandler", log);
    // Two handlers of one owner and one handler shared by two owners: removal must match both
    // parts, since matching the owner alone or the handler alone would take out too much.
    hub.AddEventListener<PingEvent>(&removed, &Recorder::OnPing);
    hub.AddEventListener<PingEvent>(&removed, &Recorder::OnPingConst);
    Listen(sameHandler);

    hub.RemoveEventListener<PingEvent>(&removed, &Recorder::OnPing);
    Ping();

    EXPECT_EQ(log, (Log{"removed:const", "sameHandler:0/0"}));
}

TEST_F(EventManagerTest, ReAddedListenerGoesToTheEndOfTheList) {
    Recorder a("a", log);
    Recorder b("b", log);
    Listen(a);
    Listen(b);
    Unlisten(a);
    Listen(a);

    Ping();

    EXPECT_EQ(log, (Log{"b:0/0", "a:0/0"}));
}

TEST_F(EventManagerTest, RemovingAListenerThatIsNotRegisteredIsHarmless) {
    Recorder listening("listening", log);
    Recorder stranger("stranger", log);
    Listen(listening);
    // Gives the pong removals below a real registration to take out first, so the second of them
    // meets a class whose listener is already gone.
    hub.AddEventListener<PongEvent>(&listening, &Recorder::OnPong);

    Unlisten(stranger);                                                           // owner never listened
    hub.RemoveEventListener<PingEvent>(&listening, &Recorder::OnPingConst);       // handler never added
    hub.RemoveEventListener<OtherPingEvent>(&listening, &Recorder::OnOtherPing);  // class has no list
    hub.RemoveEventListener<PongEvent>(&listening, &Recorder::OnPong);
    hub.RemoveEventListener<PongEvent>(&listening, &Recorder::OnPong);  // twice
    Ping();
    hub.DispatchEvent(PongEvent(1));

    EXPECT_EQ(log, (Log{"listening:0/0"}));
}

TEST_F(EventManagerTest, SecondRegistrationOfOneListenerIsCalledTwiceAndOnlyTheLaterIsRemembered) {
    Recorder twice("twice", log);
    Recorder other("other", log);
    Listen(twice);
    Listen(other);
    Listen(twice);

    Ping(PingType::First, 0);
    Unlisten(twice);  // takes out the later registration
    Ping(PingType::First, 1);
    Unlisten(twice);  // the record still names the registration already taken out
    Ping(PingType::First, 2);

    // The list goes from twice, other, twice to twice, other after the first removal and stays so
    // after the second. That gives three entries for target 0 and two each for targets 1 and 2.
    EXPECT_EQ(log, (Log{"twice:0/0", "other:0/0", "twice:0/0", "twice:0/1", "other:0/1", "twice:0/2", "other:0/2"}));
}

TEST_F(EventManagerTest, ThrowingListenerStopsTheLaterOnesAndTheNextDispatchWorks) {
    Recorder before("before", log);
    Recorder thrower("thrower", log);
    Recorder after("after", log);
    bool fail = true;
    thrower._onPing = [&fail](const PingEvent&) {
        // The exception passes through DispatchEvent to the caller. The flag is captured by
        // reference, so clearing it lets the same registration succeed on the next ping.
        if (fail) throw std::runtime_error("listener failed");
    };
    Listen(before);
    Listen(thrower);
    Listen(after);

    EXPECT_THROW(Ping(PingType::First, 0), std::runtime_error);
    fail = false;
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"before:0/0", "thrower:0/0", "before:0/1", "thrower:0/1", "after:0/1"}));
}

TEST_F(EventManagerTest, FailureInANestedDeliveryLeavesBothDispatchesAndTheHubStillWorks) {
    Recorder outer("outer", log);
    Recorder outerNext("outerNext", log);
    Recorder nested("nested", log);
    bool fail = true;
    outer._onPing = [this](const PingEvent&) { hub.DispatchEvent(PongEvent(1)); };
    nested._onPong = [&fail](const PongEvent&) {
        if (fail) throw std::runtime_error("nested listener failed");
    };
    Listen(outer);
    Listen(outerNext);
    hub.AddEventListener<PongEvent>(&nested, &Recorder::OnPong);

    // The exception leaves the pong delivery, then the handler of "outer", then the ping delivery.
    // That is why outerNext has no entry for target 0.
    EXPECT_THROW(Ping(PingType::First, 0), std::runtime_error);
    fail = false;
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"outer:0/0", "nested:pong/1", "outer:0/1", "nested:pong/1", "outerNext:0/1"}));
}

TEST_F(EventManagerTest, EventsOfAClassWithNoListenersAreDropped) {
    Recorder recorder("r", log);

    Ping(PingType::First, 0);  // class has no list
    Listen(recorder);
    Unlisten(recorder);
    Ping(PingType::First, 1);  // class has an emptied list
    Listen(recorder);
    Ping(PingType::First, 2);

    EXPECT_EQ(log, (Log{"r:0/2"}));
}

TEST_F(EventManagerTest, CallableListenersAreIdentifiedByOwnerAndKey) {
    // The address of each key matters, not its value. Two distinct objects have distinct
    // addresses, so both may hold 0.
    static const char kKey = 0;
    static const char kOtherKey = 0;
    Recorder first("first", log);
    Recorder second("second", log);
    hub.AddEventListener<PingEvent>(&first, &kKey, [this](const PingEvent& e) { log.push_back(Entry("first", e)); });
    // Uses the key of the first owner with a different owner; the removal below must leave this
    // one in place.
    hub.AddEventListener<PingEvent>(&second, &kKey, [this](const PingEvent& e) { log.push_back(Entry("second", e)); });
    hub.AddEventListener<PingEvent>(&first, &kOtherKey, [this](const PingEvent&) { log.push_back("first-other"); });

    // Callables cannot be compared with each other, so removal is given the owner and key instead
    // of the lambda.
    hub.RemoveEventListener<PingEvent>(&first, &kKey);
    Ping();

    EXPECT_EQ(log, (Log{"second:0/0", "first-other"}));
}

class BaseHandler : public ListenerOwner {
public:
    explicit BaseHandler(Log& log) : _log(&log) {}
    // Copying is switched off here, unlike for Recorder, whose copies are tested further down.
    BaseHandler(const BaseHandler&) = delete;
    BaseHandler& operator=(const BaseHandler&) = delete;
    virtual ~BaseHandler() = default;
    virtual void OnPing(const PingEvent& /*event*/) { _log->push_back("base"); }

protected:
    Log* _log;
};

class DerivedHandler final : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    void OnPing(const PingEvent& /*event*/) override { _log->push_back("derived"); }
};

TEST_F(EventManagerTest, VirtualHandlersAreCalledVirtuallyAndRemovedThroughEitherClass) {
    DerivedHandler handler(log);
    // Registered through the base class member and removed below through the derived one. Both
    // name the same virtual function, so the removal has to find this registration although the
    // pointer types differ.
    hub.AddEventListener<PingEvent>(&handler, &BaseHandler::OnPing);
    Ping(PingType::First, 0);

    hub.RemoveEventListener<PingEvent>(&handler, &DerivedHandler::OnPing);
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"derived"}));
}

// The handlers below read their owner's members: calling one after its owner is gone is a
// use-after-free that the address sanitizer reports.
TEST_F(EventManagerTest, ListenerOfADestroyedPlainOwnerIsNeverCalled) {
    Recorder first("first", log);
    auto doomed = std::make_unique<Recorder>("doomed", log);
    Recorder last("last", log);
    Listen(first);
    // The doomed owner sits between two living ones, so the log also shows that skipping it does
    // not lose the listener behind it.
    Listen(*doomed);
    Listen(last);

    doomed.reset();
    Ping(PingType::First, 0);
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"first:0/0", "last:0/0", "first:0/1", "last:0/1"}));
}

TEST_F(EventManagerTest, ListenerOfADestroyedEngineObjectIsNeverCalled) {
    auto first = std::make_unique<EngineRecorder>("first", log);
    auto doomed = std::make_unique<EngineRecorder>("doomed", log);
    auto last = std::make_unique<EngineRecorder>("last", log);
    // The same check for owners that derive from Engine::Object instead of naming ListenerOwner as
    // their base.
    for (EngineRecorder* owner : {first.get(), doomed.get(), last.get()}) {
        hub.AddEventListener<PingEvent>(owner, &EngineRecorder::OnPing);
    }

    doomed.reset();
    Ping();

    EXPECT_EQ(log, (Log{"first:0/0", "last:0/0"}));
}

TEST_F(EventManagerTest, OwnerDestroyedByAnEarlierListenerIsSkippedInThatSameDelivery) {
    Recorder killer("killer", log);
    auto plainVictim = std::make_unique<Recorder>("plainVictim", log);
    auto engineVictim = std::make_unique<EngineRecorder>("engineVictim", log);
    Recorder survivor("survivor", log);
    killer._onPing = [&](const PingEvent& event) {
        if (event.Target() == 0) {
            // Both victims die while the delivery that lists them is running. A listener that was
            // merely removed would still be called for this event; one whose owner is dead must
            // not be.
            plainVictim.reset();
            engineVictim.reset();
        }
    };
    Listen(killer);
    Listen(*plainVictim);
    hub.AddEventListener<PingEvent>(engineVictim.get(), &EngineRecorder::OnPing);
    Listen(survivor);

    Ping(PingType::First, 0);
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"killer:0/0", "survivor:0/0", "killer:0/1", "survivor:0/1"}));
}

TEST_F(EventManagerTest, NewOwnerAtADeadOwnersAddressIsADifferentListener) {
    Recorder keeper("keeper", log);
    Listen(keeper);
    auto doomed = std::make_unique<Recorder>("doomed", log);
    Listen(*doomed);
    // Freed before the newcomer is allocated, which gives the allocator the chance to reuse the
    // block.
    doomed.reset();
    // Likely at the same address; either way it never registered, so removing it must change nothing
    // and adding it must not revive the dead registration.
    auto newcomer = std::make_unique<Recorder>("newcomer", log);
    Unlisten(*newcomer);
    Ping(PingType::First, 0);
    Listen(*newcomer);
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"keeper:0/0", "keeper:0/1", "newcomer:0/1"}));
}

TEST_F(EventManagerTest, CopyOfAPlainOwnerHasALifetimeOfItsOwn) {
    Recorder original("original", log);
    Listen(original);
    {
        // The copy takes name, log and actions but no registration; it has to be registered
        // itself. Ping 0 thus logs "original:0/0" twice, once for each object.
        Recorder copy = original;
        Listen(copy);
        Ping(PingType::First, 0);
    }
    // The end of the copy's life must not end the original's registration.
    Ping(PingType::First, 1);

    EXPECT_EQ(log, (Log{"original:0/0", "original:0/0", "original:0/1"}));
}

TEST_F(EventManagerTest, RecordsOfDestroyedOwnersDoNotAccumulate) {
    Recorder keeper("keeper", log);
    Listen(keeper);
    for (int i = 0; i < 5000; ++i) {
        Recorder shortLived("shortLived", log);
        Listen(shortLived);
    }

    // One of the 5001 registered owners is still alive here. The loose limit leaves open when dead
    // records are dropped, as long as their number does not follow the number of owners.
    EXPECT_LT(hub.RecordedListenerCount(), 1000U);
    Ping();
    EXPECT_EQ(log, (Log{"keeper:0/0"}));
}

TEST_F(EventManagerTest, InitDropsEveryRegistration) {
    Recorder recorder("r", log);
    Listen(recorder);

    hub.Init();
    Ping();
    Listen(recorder);
    Ping(PingType::Second, 1);

    // The ping sent right after Init leaves no entry. The recorder can register again, and "1/1"
    // is Second with target 1.
    EXPECT_EQ(log, (Log{"r:1/1"}));
}

}  // namespace
}  // namespace Tessel
