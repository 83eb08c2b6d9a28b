// Tests of the trigger bases: counting, completion and restart, target selection, multi triggers, comparers.
#include "framework/core/trigger.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/multi_trigger.h"
#include "framework/core/not_implemented_error.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/core/value_comparer.h"
#include "framework/levelobject/level_object_test_support.h"
#include "framework/levelobject/level_object_trigger.h"

namespace LevelObjectTest {
namespace {

using Tessel::LevelObjectEventType;
using Tessel::TriggerWithLevelObjectType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The level object fixture supplies the helpers that make triggers and objects, send events and
// keep the journal. A test asks the journal what one handler announced, using the handler's
// address as the key.
class TriggerTest : public LevelObjectFixture {
protected:
    // Makes a new trigger on each call, so a test can hold several with different settings. With
    // the default target the sender does not matter; a test that needs another event type changes
    // it afterwards.
    Tessel::LevelObjectTrigger& StateChangedTrigger(int neededCount,
                                                    TriggerWithLevelObjectType target = TriggerWithLevelObjectType::Any,
                                                    Tessel::TagCollection tags = {}) {
        auto& trigger = MakeTrigger<Tessel::LevelObjectTrigger>();
        trigger.SetEventType(LevelObjectEventType::StateChanged);
        trigger.SetNeededCount(neededCount);
        trigger.SetTargetType(target);
        trigger.SetTargetTags(std::move(tags));
        return trigger;
    }
};

TEST_F(TriggerTest, CountsToTheNeededCountThenStaysCompleteAndSilentUntilStartedAgain) {
    struct Case {
        int neededCount;
        std::vector<std::string> announced;  // after four fitting events
    };
    // A needed count of 0 behaves like 1: the first event completes it. For 3, the first two
    // events announce Update, the third announces Complete, and the fourth is silent.
    const Case cases[] = {
        {0, {"Complete"}},
        {1, {"Complete"}},
        {3, {"Update", "Update", "Complete"}},
    };
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.neededCount);
        journal->handlerEvents.clear();
        // The handler is owned by this iteration and destroyed at its end, so no listener of one
        // row is left to hear the events of the next.
        std::unique_ptr<Tessel::ITriggerHandler> handler = StateChangedTrigger(c.neededCount).GetHandler();
        EXPECT_FALSE(handler->IsComplete()) << "a new handler is not complete before it counts";
        handler->Start();
        // Four events are one more than the largest needed count, so every row also tests what
        // happens after completion.
        for (int i = 0; i < 4; ++i) Dispatch(LevelObjectEventType::StateChanged, object);
        EXPECT_EQ(journal->Of(handler.get()), c.announced);
        EXPECT_TRUE(handler->IsComplete());
        // With a needed count of 0 the counter still reaches 1, because completion is found while
        // an event is being counted.
        EXPECT_EQ(handler->CurrentCount(), std::max(c.neededCount, 1)) << "counting stops at completion";

        // Start on a complete handler clears both the flag and the count, so the next event counts
        // as the first again.
        handler->Start();
        EXPECT_FALSE(handler->IsComplete());
        EXPECT_EQ(handler->CurrentCount(), 0);
        Dispatch(LevelObjectEventType::StateChanged, object);
        EXPECT_EQ(handler->CurrentCount(), 1) << "a restarted handler counts again";
    }
}

TEST_F(TriggerTest, OnlyTheHandlersSubtypeCountsAndStartingTwiceListensOnce) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    // The needed count of 5 is far above the events sent, so completion cannot hide an event that
    // is counted wrongly.
    std::unique_ptr<Tessel::ITriggerHandler> handler = StateChangedTrigger(5).GetHandler();
    handler->Start();
    // If this second call subscribed again, the one fitting event below would raise the count to
    // 2.
    handler->Start();
    Dispatch(LevelObjectEventType::Enabled, object);
    Dispatch(LevelObjectEventType::AnimationEnd, object);
    EXPECT_EQ(handler->CurrentCount(), 0);
    Dispatch(LevelObjectEventType::StateChanged, object);
    EXPECT_EQ(handler->CurrentCount(), 1);
    EXPECT_THAT(journal->Of(handler.get()), ElementsAre("Update"));
}

TEST_F(TriggerTest, AStoppedHandlerKeepsItsCountAndIgnoresEvents) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    std::unique_ptr<Tessel::ITriggerHandler> handler = StateChangedTrigger(3).GetHandler();
    EXPECT_EQ(handler->NeededCount(), 3);
    Dispatch(LevelObjectEventType::StateChanged, object);
    EXPECT_EQ(handler->CurrentCount(), 0) << "a handler that was never started does not listen";
    handler->Start();
    Dispatch(LevelObjectEventType::StateChanged, object);
    // One event has been counted. The two that follow would bring the count to 3 and complete the
    // handler if it were still listening.
    handler->Stop();
    Dispatch(LevelObjectEventType::StateChanged, object);
    Dispatch(LevelObjectEventType::StateChanged, object);
    EXPECT_EQ(handler->CurrentCount(), 1);
    EXPECT_FALSE(handler->IsComplete());
}

TEST_F(TriggerTest, ADestroyedHandlerIsNeverCalled) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    std::unique_ptr<Tessel::ITriggerHandler> handler = StateChangedTrigger(1).GetHandler();
    handler->Start();
    // Kept as a key for the journal after the handler is gone. It must not be dereferenced.
    const Tessel::ITriggerHandler* address = handler.get();
    // Destroyed without Stop, so destruction alone has to end the listening. The needed count is
    // 1, so a single delivered event would have been announced.
    handler.reset();
    Dispatch(LevelObjectEventType::StateChanged, object);
    EXPECT_THAT(journal->Of(address), IsEmpty());
}

TEST_F(TriggerTest, TargetSelectionByAnyOwnerAndSharedTags) {
    // The three objects carry {b, c}, {c} and no tags, so the tag rows below select different
    // numbers of them.
    Tessel::LevelObject& owner = MakeLevelObject("Owner", {"b", "c"});
    Tessel::LevelObject& other = MakeLevelObject("Other", {"c"});
    Tessel::LevelObject& untagged = MakeLevelObject("Untagged");
    struct Case {
        const char* name;
        TriggerWithLevelObjectType target;
        Tessel::TagCollection tags;
        bool bindToOwner;
        int expected;  // after one StateChanged of each object
    };
    // The tags {a, b} share b with the owner alone, which gives 1, while {c} fits the owner and
    // the other object, which gives 2. An empty list shares nothing and gives 0, and so does a
    // value outside the enumeration.
    const Case cases[] = {
        {"any", TriggerWithLevelObjectType::Any, {}, false, 3},
        {"any, bound handler still counts all", TriggerWithLevelObjectType::Any, {}, true, 3},
        {"owner", TriggerWithLevelObjectType::TriggerOwner, {}, true, 1},
        {"one shared tag is enough", TriggerWithLevelObjectType::LevelObjectWithTags, {"a", "b"}, false, 1},
        {"every object with the tag", TriggerWithLevelObjectType::LevelObjectWithTags, {"c"}, false, 2},
        {"no tags select nothing", TriggerWithLevelObjectType::LevelObjectWithTags, {}, false, 0},
        {"an unknown type selects nothing", static_cast<TriggerWithLevelObjectType>(7), {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The needed count of 10 cannot be reached by three events, so the count shows how many
        // objects fitted.
        Tessel::LevelObjectTrigger& trigger = StateChangedTrigger(10, c.target, c.tags);
        // The owner type needs the overload with an owner; the one without would throw before
        // anything could be counted.
        std::unique_ptr<Tessel::ITriggerHandler> handler =
            c.bindToOwner ? trigger.GetHandler(owner) : trigger.GetHandler();
        handler->Start();
        for (Tessel::LevelObject* object : {&owner, &other, &untagged}) {
            Dispatch(LevelObjectEventType::StateChanged, *object);
        }
        EXPECT_EQ(handler->CurrentCount(), c.expected);
    }
}

TEST_F(TriggerTest, AnOwnerBoundTriggerRefusesAHandlerWithoutOwnerAndAnUnboundHandlerNeverFits) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    Tessel::LevelObjectTrigger& trigger = StateChangedTrigger(1, TriggerWithLevelObjectType::TriggerOwner);
    // Catches by hand because the message is checked along with the type: it has to tell the
    // caller which overload to use.
    try {
        (void)trigger.GetHandler();
        FAIL() << "expected a not-implemented error";
    } catch (const Tessel::NotImplementedError& error) {
        EXPECT_STREQ(error.what(),
                     "For trigger type 'TriggerOwner' you need to call GetHandler(LevelObject levelObject) instead");
    }
    // Built directly, which goes round the refusal of GetHandler and leaves the handler without an
    // owner. It can listen, but no object equals a missing owner, so the count stays 0.
    Tessel::LevelObjectTrigger::Handler unbound(1, LevelObjectEventType::StateChanged, &trigger);
    unbound.Start();
    Dispatch(LevelObjectEventType::StateChanged, object);
    EXPECT_EQ(unbound.CurrentCount(), 0);
}

TEST_F(TriggerTest, AnOwnerBoundHandlerStopsFittingOnceItsOwnerIsGone) {
    Tessel::LevelObject& owner = MakeLevelObject("Owner");
    Tessel::LevelObject& other = MakeLevelObject("Other");
    std::unique_ptr<Tessel::ITriggerHandler> handler =
        StateChangedTrigger(5, TriggerWithLevelObjectType::TriggerOwner).GetHandler(owner);
    handler->Start();
    // Destroys the owner while its handler is still listening. The next event comes from another
    // object, and a lost owner must not turn into a match for everyone.
    Engine::DestroyImmediate(owner.GetGameObject());
    Dispatch(LevelObjectEventType::StateChanged, other);
    EXPECT_EQ(handler->CurrentCount(), 0);
}

class MultiTriggerTest : public TriggerTest {
protected:
    // The list may be empty, and one test depends on that. The sub-triggers are ordinary trigger
    // objects, referred to by the multi trigger and not copied into it.
    Tessel::MultiTrigger& Multi(std::vector<Engine::Ref<Tessel::BaseTrigger>> triggers) {
        auto& multi = MakeTrigger<Tessel::MultiTrigger>();
        multi.SetTriggers(std::move(triggers));
        return multi;
    }
    // Starts from a trigger with a needed count of 1 and replaces its event type, so one event of
    // the given type completes the sub-handler.
    Tessel::LevelObjectTrigger& On(LevelObjectEventType type) {
        Tessel::LevelObjectTrigger& trigger = StateChangedTrigger(1);
        trigger.SetEventType(type);
        return trigger;
    }
};

TEST_F(MultiTriggerTest, CompletesWhenTheLastSubTriggerCompletesInEitherOrder) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    // Both orders are tried, so completion cannot depend on which sub-trigger stands first in the
    // list.
    for (const bool enabledFirst : {true, false}) {
        SCOPED_TRACE(enabledFirst ? "Enabled first" : "AnimationEnd first");
        // The journal knows handlers by address, and the second handler may reuse the first one's.
        journal->handlerEvents.clear();
        Tessel::MultiTrigger& multi =
            Multi({&On(LevelObjectEventType::Enabled), &On(LevelObjectEventType::AnimationEnd)});
        std::unique_ptr<Tessel::ITriggerHandler> handler = multi.GetHandler();
        handler->Start();
        Dispatch(enabledFirst ? LevelObjectEventType::Enabled : LevelObjectEventType::AnimationEnd, object);
        EXPECT_FALSE(handler->IsComplete());
        Dispatch(enabledFirst ? LevelObjectEventType::Enabled : LevelObjectEventType::AnimationEnd, object);
        EXPECT_FALSE(handler->IsComplete()) << "the same sub-trigger twice is not both";
        Dispatch(enabledFirst ? LevelObjectEventType::AnimationEnd : LevelObjectEventType::Enabled, object);
        EXPECT_TRUE(handler->IsComplete());
        // The journal holds a single entry: the handler announces nothing when just one of its two
        // sub-triggers is complete.
        EXPECT_THAT(journal->Of(handler.get()), ElementsAre("Complete"));
    }
}

TEST_F(MultiTriggerTest, NeverCompletesWithoutSubTriggersAndIgnoresOtherHandlersCompletions) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    // With no sub-handlers, a test for all of them being complete would hold at once. The expected
    // rule is the opposite: such a handler stays incomplete.
    std::unique_ptr<Tessel::ITriggerHandler> empty = Multi({}).GetHandler();
    empty->Start();
    // Belongs to no multi trigger. Its completion is sent while the empty handler is started, and
    // that handler must not take it for one of its own.
    std::unique_ptr<Tessel::ITriggerHandler> foreign = On(LevelObjectEventType::Enabled).GetHandler();
    foreign->Start();
    Dispatch(LevelObjectEventType::Enabled, object);
    EXPECT_TRUE(foreign->IsComplete());
    EXPECT_FALSE(empty->IsComplete());
    EXPECT_EQ(empty->CurrentCount(), 0);
}

TEST_F(MultiTriggerTest, StartAndStopReachTheSubHandlers) {
    Tessel::LevelObject& object = MakeLevelObject("Rock");
    std::unique_ptr<Tessel::ITriggerHandler> handler =
        Multi({&On(LevelObjectEventType::Enabled), &On(LevelObjectEventType::Disabled)}).GetHandler();
    handler->Start();
    Dispatch(LevelObjectEventType::Enabled, object);
    // At this point the first sub-handler is complete and the second is not. Stop has to reach the
    // second, or the next event would complete the whole.
    handler->Stop();
    Dispatch(LevelObjectEventType::Disabled, object);
    EXPECT_FALSE(handler->IsComplete()) << "a stopped sub-handler does not count";
    // Resets both sub-handlers, so the earlier Enabled event no longer counts. Disabled alone then
    // gives one of two, and a new Enabled event is needed.
    handler->Start();
    Dispatch(LevelObjectEventType::Disabled, object);
    EXPECT_FALSE(handler->IsComplete()) << "starting again restarted the first sub-handler too";
    Dispatch(LevelObjectEventType::Enabled, object);
    EXPECT_TRUE(handler->IsComplete());
}

TEST_F(MultiTriggerTest, AnOwnerBoundSubTriggerFailsWhenTheHandlerIsMade) {
    Tessel::LevelObjectTrigger& owned = On(LevelObjectEventType::Enabled);
    owned.SetTargetType(TriggerWithLevelObjectType::TriggerOwner);
    Tessel::MultiTrigger& multi = Multi({&owned});
    // The multi trigger makes its sub-handlers without an owner, so the refusal of the owner-bound
    // one passes out to the caller here and not later at Start.
    EXPECT_THROW((void)multi.GetHandler(), Tessel::NotImplementedError);
}

TEST(ValueComparerTest, ComparesTheReadValueWithTheAuthoredOne) {
    using Type = Tessel::ValueComparer::ComparsionType;
    // Here value is the authored side and other the value that was read. The read value stands on
    // the left of the comparison: More with 2.0 authored accepts 2.5.
    struct Case {
        Type type;
        float value;
        float other;
        bool expected;
    };
    // The limits are tested exactly, since 10.0 passes MoreOrEqual and 2.0 fails More. Equal has
    // no tolerance: 3.0000002f is the next float above 3 and is refused. The two cast types lie
    // outside the named comparisons and match nothing, even with equal values.
    const Case cases[] = {
        {Type::MoreOrEqual, 10.0f, 10.0f, true},
        {Type::MoreOrEqual, 10.0f, 10.5f, true},
        {Type::MoreOrEqual, 10.0f, 9.99f, false},
        {Type::NotEqual, 0.0f, 0.0f, false},
        {Type::NotEqual, 0.0f, -0.5f, true},
        {Type::Equal, 3.0f, 3.0f, true},
        {Type::Equal, 3.0f, 3.0000002f, false},
        {Type::More, 2.0f, 2.0f, false},
        {Type::More, 2.0f, 2.5f, true},
        {Type::Less, 2.0f, 1.0f, true},
        {Type::Less, 2.0f, 2.0f, false},
        {Type::LessOrEqual, 2.0f, 2.0f, true},
        {Type::LessOrEqual, 2.0f, 2.1f, false},
        {static_cast<Type>(0), 0.0f, 0.0f, false},
        {static_cast<Type>(9), 0.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the type and both numbers are printed to show which one
        // failed.
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " " << c.value << " vs " << c.other);
        EXPECT_EQ(Tessel::ValueComparer(c.type, c.value).IsValidValue(c.other), c.expected);
    }
    EXPECT_TRUE(Tessel::ValueComparer(Type::Equal, 4.0f).IsValidValue(std::int32_t{4})) << "integers compare as floats";
    // Zero is compared with a default comparer, the input most likely to match by accident if a
    // missing type were treated as Equal.
    EXPECT_FALSE(Tessel::ValueComparer().IsValidValue(0.0f)) << "an authored comparer without a type never matches";
}

}  // namespace
}  // namespace LevelObjectTest
