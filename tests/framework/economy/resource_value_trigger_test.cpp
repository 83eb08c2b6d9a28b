// ResourceValueTrigger: the start rule, exact hits, limit changes, the refresh signal, and progress updates.
#include "framework/economy/resource_value_trigger.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/event_manager.h"
#include "framework/core/trigger_handler_event.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource_value_event.h"
#include "framework/level/level_test_fixture.h"

namespace LevelTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Comparsion = Tessel::ValueComparer::ComparsionType;

// Every subtype other than complete is written as "update".
std::string DescribeHandlerEvent(const Tessel::TriggerHandlerEvent& e) {
    return e.EventSubtype() == Tessel::TriggerHandlerEventType::TriggerHandlerComplete ? "complete" : "update";
}

class ResourceValueTriggerTest : public LevelFixture {
protected:
    // Listens for count changes of gold only. With the default needed count of 1 the first fitting
    // change completes the handler; tests that watch further changes pass a higher one.
    std::unique_ptr<Tessel::ResourceValueTrigger> MakeTrigger(Comparsion type, float value, int neededCount = 1) {
        auto trigger = std::make_unique<Tessel::ResourceValueTrigger>();
        trigger->SetEventType(Tessel::ResourceValueEventType::ResourceValueChanged);
        trigger->SetNeededCount(neededCount);
        trigger->SetResource(gold.get());
        trigger->SetResourceCountComparer(Tessel::ValueComparer(type, value));
        return trigger;
    }

    // The configuration is read for the new level, so it has to be filled in before LoadLevel.
    TestLevel& LoadWithGold(float count, std::int32_t limit = 100) {
        config.limited = true;
        config.SetOnLevelResources({Tessel::LimitedResourceValue(gold.get(), count, limit)});
        return LoadLevel();
    }

    std::unique_ptr<Tessel::Resource> gold = MakeResource("Gold");
    std::unique_ptr<Tessel::Resource> wood = MakeResource("Wood");
    EventRecorder<Tessel::TriggerHandlerEvent> handlerEvents{DescribeHandlerEvent};
};

TEST_F(ResourceValueTriggerTest, AConditionThatAlreadyHoldsCountsOnceAtStart) {
    struct Case {
        Comparsion type;
        float value;
        float gold;
        int counted;
    };
    TestLevel& level = LoadWithGold(0);
    // The cases sit on the edges: 10 against 10 fails both More and Less because they are strict,
    // while 50 meets MoreOrEqual 50 and 0 meets Equal 0.
    for (const Case& c :
         {Case{Comparsion::MoreOrEqual, 50, 50, 1}, Case{Comparsion::More, 10, 10, 0},
          Case{Comparsion::Less, 10, 10, 0}, Case{Comparsion::Equal, 0, 0, 1}, Case{Comparsion::NotEqual, 0, 3, 1}}) {
        // Adds the difference to reach the wanted count, for example 10 - 50 = -40 in the second
        // case. It runs before the handler exists, so only the check in Start can count.
        level.ModifyResourceCount(gold.get(), c.gold - level.GetResourceCount(gold.get()));
        auto trigger = MakeTrigger(c.type, c.value);
        auto handler = trigger->GetHandler();
        handler->Start();
        EXPECT_EQ(handler->CurrentCount(), c.counted) << "gold " << c.gold << " against " << c.value;
        EXPECT_EQ(handler->IsComplete(), c.counted == 1);
    }
}

TEST_F(ResourceValueTriggerTest, AChangeToExactlyTheReferenceValueCountsWhateverTheComparison) {
    TestLevel& level = LoadWithGold(0);
    for (const Comparsion type : {Comparsion::More, Comparsion::Less, Comparsion::NotEqual}) {
        level.ModifyResourceCount(gold.get(), 20 - level.GetResourceCount(gold.get()));
        // Five needed hits keep the handler from completing, as it would otherwise go silent
        // before the change under test.
        auto trigger = MakeTrigger(type, 10, 5);
        auto handler = trigger->GetHandler();
        handler->Start();
        const int atStart = handler->CurrentCount();
        // Takes gold from 20 to exactly 10. More and NotEqual hold at the start and Less does not,
        // yet each gains one, although 10 satisfies none of the three.
        level.ModifyResourceCount(gold.get(), -10);
        EXPECT_EQ(handler->CurrentCount(), atStart + 1) << "comparison " << static_cast<int>(type);
    }
}

TEST_F(ResourceValueTriggerTest, NonFittingChangesAnnounceProgressAndFittingOnesCount) {
    TestLevel& level = LoadWithGold(0);
    auto trigger = MakeTrigger(Comparsion::MoreOrEqual, 50, 2);
    auto handler = trigger->GetHandler();
    handler->Start();
    level.ModifyResourceCount(gold.get(), 20);  // 20: no
    level.ModifyResourceCount(wood.get(), 99);  // another kind: ignored
    level.ModifyResourceCount(gold.get(), 40);  // 60: yes
    level.ModifyResourceCount(gold.get(), 1);   // 61: yes, complete
    level.ModifyResourceCount(gold.get(), 1);   // complete handlers are silent
    // The first update is the change to 20 that did not fit, the second is the first hit at 60,
    // and the hit at 61 completes. Start, the wood and the last gold add no line.
    EXPECT_THAT(handlerEvents.lines, ElementsAre("update", "update", "complete"));
    EXPECT_TRUE(handler->IsComplete());
}

TEST_F(ResourceValueTriggerTest, LimitChangesNeverCountButTheCutThatFollowsDoes) {
    // 45 does not meet LessOrEqual 40, so nothing is counted at the start and a later completion
    // can come only from the cut.
    TestLevel& level = LoadWithGold(45, 50);
    auto trigger = MakeTrigger(Comparsion::LessOrEqual, 40);
    auto handler = trigger->GetHandler();
    handler->Start();
    ASSERT_EQ(handler->CurrentCount(), 0);

    // Raises the limit to 55. An ordinary change that does not fit would announce an update, so
    // the empty list shows that limit events are ignored altogether.
    level.ModifyResourceLimit(gold.get(), 5);
    EXPECT_THAT(handlerEvents.lines, IsEmpty());
    level.ModifyResourceLimit(gold.get(), -15);  // limit 40: the count is cut to 40
    // One line only: the drop of the count from 45 to 40 fits and completes the handler, while the
    // limit change itself stays silent.
    EXPECT_THAT(handlerEvents.lines, ElementsAre("complete"));
}

TEST_F(ResourceValueTriggerTest, TheRefreshSignalLeavesTriggersUnchanged) {
    LoadWithGold(60);
    auto trigger = MakeTrigger(Comparsion::MoreOrEqual, 50, 3);
    auto handler = trigger->GetHandler();
    handler->Start();
    ASSERT_EQ(handler->CurrentCount(), 1);
    // Drops whatever the hit at the start announced, so the last check sees only the effect of the
    // signal.
    handlerEvents.lines.clear();

    // Carries no resource set by the test. Gold still stands at 60, which fits, so treating the
    // signal as a gold change would raise the count to 2.
    Tessel::ResourceValue refresh;
    Tessel::EventManager::Instance()->DispatchEvent(
        Tessel::ResourceValueEvent(Tessel::ResourceValueEventType::ResourceValueChanged, &refresh));
    EXPECT_EQ(handler->CurrentCount(), 1);
    EXPECT_THAT(handlerEvents.lines, IsEmpty());
}

TEST_F(ResourceValueTriggerTest, WithoutARunningLevelTheConditionNeverHolds) {
    // A count of 0 would satisfy MoreOrEqual 0, so the result of 0 hits comes from the absent
    // level and not from the comparison.
    auto trigger = MakeTrigger(Comparsion::MoreOrEqual, 0);
    auto handler = trigger->GetHandler();
    handler->Start();
    EXPECT_EQ(handler->CurrentCount(), 0);
    EXPECT_FALSE(trigger->EventFitsConditions(nullptr));
}

}  // namespace
}  // namespace LevelTest
