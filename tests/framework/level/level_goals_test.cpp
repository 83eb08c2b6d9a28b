// Level conditions and goals: their announcements, the cancel cycle, winning the level once, and later plays.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/level/level_condition_event.h"
#include "framework/level/level_event.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_objects_count_trigger.h"
#include "framework/level/level_test_fixture.h"
#include "framework/level/level_trigger.h"
#include "framework/levelobject/level_object.h"

namespace LevelTest {
namespace {

using Tessel::LevelConditionEvent;
using Tessel::LevelConditionEventType;
using Tessel::LevelEvent;
using Tessel::LevelEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The caller owns the trigger; conditions are given a plain pointer to it, so it has to live as
// long as they use it.
std::unique_ptr<Tessel::LevelTrigger> MakeLevelTrigger(LevelEventType eventType, std::int32_t neededCount) {
    auto trigger = std::make_unique<Tessel::LevelTrigger>();
    trigger->SetEventType(eventType);
    trigger->SetNeededCount(neededCount);
    return trigger;
}

// The name appears in the recorded event lines and tells the conditions apart. The trigger may be
// null, which gives a condition that never completes by itself.
template <class T>
std::unique_ptr<T> MakeCondition(const std::string& name, Tessel::BaseTrigger* trigger) {
    auto condition = std::make_unique<T>();
    condition->SetName(name);
    condition->SetTrigger(trigger);
    return condition;
}

// The tests read the outcome straight after this call without running a frame, so they depend on
// events being handled inside the dispatch.
void Send(LevelEventType eventType, int times = 1) {
    for (int i = 0; i < times; ++i) Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(eventType));
}

// Produces lines such as "Goal Update". The subtype's value indexes the table, so the three real
// types must have the values 1 to 3 in this order; slot 0 is a blank filler.
std::string DescribeCondition(const LevelConditionEvent& e) {
    static const char* const kNames[] = {"", "Update", "Complete", "CancelComplete"};
    return e.Target()->Name() + " " + kNames[static_cast<int>(e.EventSubtype())];
}

class LevelGoalsTest : public LevelFixture {
protected:
    // The goals count "time over" events; their cancel triggers count "failed" events (nothing else sends
    // either in these tests).
    std::unique_ptr<Tessel::LevelTrigger> once = MakeLevelTrigger(LevelEventType::LevelTimeOver, 1);
    // Reacts to the same events as the trigger above, so a single "time over" event can complete
    // one condition and move another from 0 to 1 of 3.
    std::unique_ptr<Tessel::LevelTrigger> thrice = MakeLevelTrigger(LevelEventType::LevelTimeOver, 3);
    std::unique_ptr<Tessel::LevelTrigger> cancelOnce = MakeLevelTrigger(LevelEventType::LevelFailed, 1);
    EventRecorder<LevelConditionEvent> conditionEvents{DescribeCondition};
    // The flag is read while the event is being handled, which shows whether the level had set it
    // before announcing. Other level events are recorded as empty lines.
    EventRecorder<LevelEvent> levelEvents{[](const LevelEvent& e) {
        return e.EventSubtype() == LevelEventType::LevelComplete
                   ? std::string("complete ") + (Tessel::Level::Instance()->Complete() ? "(flag set)" : "(flag clear)")
                   : std::string();
    }};

    // Drops the empty lines recorded for other level events, so that tests can compare the
    // announcements of a win alone.
    [[nodiscard]] std::vector<std::string> Completions() const {
        std::vector<std::string> lines;
        for (const auto& line : levelEvents.lines) {
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(LevelGoalsTest, APlainConditionAnnouncesEveryStepAndAGoalOnlyItsProgressBeforeCompleting) {
    // Two conditions share one trigger object yet count separately: each completes at the third
    // event. With a common count they would finish sooner.
    config.AddWin(MakeCondition<Tessel::LevelCondition>("Plain", thrice.get()));
    config.AddWin(MakeCondition<Tessel::LevelGoal>("Goal", thrice.get()));
    LoadLevel();
    Send(LevelEventType::LevelTimeOver, 3);
    // The third event is where the two differ: the plain condition sends an update and then its
    // completion, the goal just the completion. That makes four lines against three, in the order
    // the conditions were added.
    EXPECT_THAT(conditionEvents.lines, ElementsAre("Plain Update", "Goal Update", "Plain Update", "Goal Update",
                                                   "Plain Update", "Plain Complete", "Goal Complete"));
}

TEST_F(LevelGoalsTest, ACancelTriggerUndoesAGoalAndTheGoalCountsAgainFromZero) {
    // The configuration takes ownership of the goal and returns a reference, which stays usable
    // after the level is loaded.
    auto& goal = config.AddWin(MakeCondition<Tessel::LevelGoal>("Goal", thrice.get()));
    goal.SetCancelTrigger(cancelOnce.get());
    // A second goal keeps the level from ending, so the cycle can be watched.
    config.AddWin(MakeCondition<Tessel::LevelGoal>("Never", nullptr));
    LoadLevel();

    Send(LevelEventType::LevelTimeOver, 3);
    EXPECT_TRUE(goal.IsComplete());
    // The cancel trigger's handler is in place once the goal is complete, and it starts from 0.
    EXPECT_EQ(goal.GetCancelTriggerHandler()->CurrentCount(), 0);
    // One event is enough, as the cancel trigger needs a count of 1. It clears the completion and
    // the count together, so the goal needs three full events again and not just one more.
    Send(LevelEventType::LevelFailed);
    EXPECT_FALSE(goal.IsComplete());
    EXPECT_EQ(goal.CurrentCount(), 0);
    Send(LevelEventType::LevelTimeOver, 3);
    EXPECT_TRUE(goal.IsComplete());
    EXPECT_THAT(conditionEvents.lines, ElementsAre("Goal Update", "Goal Update", "Goal Complete", "Goal CancelComplete",
                                                   "Goal Update", "Goal Update", "Goal Complete"));
}

TEST_F(LevelGoalsTest, TheLevelIsWonOnceWhenTheLastGoalCompletesWithTheFlagAlreadySet) {
    auto& first = config.AddWin(MakeCondition<Tessel::LevelGoal>("First", once.get()));
    auto& second = config.AddWin(MakeCondition<Tessel::LevelGoal>("Second", thrice.get()));
    first.SetCancelTrigger(cancelOnce.get());
    TestLevel& level = LoadLevel();

    // This event reaches both goals: the first needs one and completes, the second stands at 1 of
    // 3, so the level goes on.
    Send(LevelEventType::LevelTimeOver);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FALSE(level.Complete());
    EXPECT_THAT(Completions(), IsEmpty());

    // The second goal reaches 3 here. The first, already complete, receives these two events as
    // well and must stay complete for the win to follow.
    Send(LevelEventType::LevelTimeOver, 2);
    EXPECT_TRUE(second.IsComplete());
    EXPECT_THAT(Completions(), ElementsAre("complete (flag set)"));

    // Undoing and redoing a goal after the win changes nothing about the level.
    Send(LevelEventType::LevelFailed);
    EXPECT_FALSE(first.IsComplete());
    EXPECT_TRUE(level.Complete());
    // One event completes the first goal again, so all goals are met a second time, yet the list
    // of wins still has its single line.
    Send(LevelEventType::LevelTimeOver);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_THAT(Completions(), ElementsAre("complete (flag set)"));
}

TEST_F(LevelGoalsTest, BonusGoalsDoNotEndTheLevelAndALosingConditionFailsIt) {
    config.bonusGoals.push_back(MakeCondition<Tessel::LevelGoal>("Bonus", once.get()));
    auto loss = MakeCondition<Tessel::LevelCondition>("Loss", thrice.get());
    config.losses.push_back(std::move(loss));
    std::vector<bool> completeWhenFailed;
    // This recorder's own lines are not used; it is there for its onEvent hook, which samples the
    // complete flag at the moment the failure is announced.
    EventRecorder<LevelEvent> failures([](const LevelEvent&) { return std::string(); });
    failures.onEvent = [&](const LevelEvent& e) {
        if (e.EventSubtype() == LevelEventType::LevelFailed)
            completeWhenFailed.push_back(Tessel::Level::Instance()->Complete());
    };
    TestLevel& level = LoadLevel();

    // Completes the bonus goal, which needs one event, while the losing condition stands at 1 of
    // 3.
    Send(LevelEventType::LevelTimeOver);
    EXPECT_FALSE(level.Complete());
    Send(LevelEventType::LevelTimeOver, 2);
    // A loss runs in the opposite order to a win: the failure is announced with the flag still
    // clear, and the flag is set afterwards. Complete therefore means that the level is over, not
    // that it was won, and no completion event is sent.
    EXPECT_THAT(completeWhenFailed, ElementsAre(false));
    EXPECT_TRUE(level.Complete());
    EXPECT_THAT(Completions(), IsEmpty());
}

TEST_F(LevelGoalsTest, EveryPlayOfALevelStartsFreshAndIsWonExactlyOnce) {
    auto& goal = config.AddWin(MakeCondition<Tessel::LevelGoal>("Goal", thrice.get()));
    auto& plain = config.AddWin(MakeCondition<Tessel::LevelCondition>("Plain", once.get()));
    // The configuration and its conditions are kept between plays, so the second load has to reset
    // what the first play left complete. The checks before the events would fail on any leftover
    // state.
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        levelEvents.lines.clear();
        TestLevel& level = LoadLevel();
        EXPECT_FALSE(level.Complete());
        EXPECT_FALSE(goal.IsComplete());
        EXPECT_FALSE(plain.IsComplete());
        EXPECT_EQ(goal.CurrentCount(), 0);
        // The plain condition completes at the first of the three events and the goal at the last,
        // so the win falls on the third.
        Send(LevelEventType::LevelTimeOver, 3);
        EXPECT_TRUE(level.Complete());
        EXPECT_THAT(Completions(), ElementsAre("complete (flag set)"));
    }
}

TEST_F(LevelGoalsTest, ConditionsReadBeforeTheyListenNeedOneWithNoneDoneAndStopListeningWithTheLevel) {
    auto& goal = config.AddWin(MakeCondition<Tessel::LevelGoal>("Goal", thrice.get()));
    auto& withoutTrigger = config.AddWin(MakeCondition<Tessel::LevelGoal>("Empty", nullptr));
    // Before the level is loaded the goal reports a needed count of 1, although its trigger asks
    // for 3. It reads the same as the goal with no trigger at all.
    for (const Tessel::LevelCondition* condition : std::vector<Tessel::LevelCondition*>{&goal, &withoutTrigger}) {
        EXPECT_EQ(condition->NeededCount(), 1);
        EXPECT_EQ(condition->CurrentCount(), 0);
        EXPECT_EQ(condition->RemainingCount(), 1);
    }
    LoadLevel();
    // Loading starts the listening, and from then on the needed count is the trigger's 3. The goal
    // without a trigger has nothing to listen to and stays out.
    EXPECT_TRUE(goal.IsListening());
    EXPECT_EQ(goal.NeededCount(), 3);
    EXPECT_FALSE(withoutTrigger.IsListening());

    // Leaving the level (loading an empty scene) stops every condition.
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Empty");
    driver.RunFrames(1);
    EXPECT_FALSE(goal.IsListening());
    // Cleared after the level is gone, so any line found below must come from a condition that is
    // still listening.
    conditionEvents.lines.clear();
    Send(LevelEventType::LevelTimeOver, 3);
    EXPECT_THAT(conditionEvents.lines, IsEmpty());
}

TEST_F(LevelGoalsTest, AnObjectCountGoalCompletesWhenTheLastTaggedObjectIsDisabled) {
    Tessel::LevelObjectsCountTrigger noneLeft;
    noneLeft.SetEventType(Tessel::LevelObjectEventType::Disabled);
    noneLeft.SetTagCollection(Tessel::TagCollection{"rubble"});
    // The comparison is "at most 0", so the goal is met when no object with the tag is left. It is
    // put to the test by the objects being disabled.
    noneLeft.SetLevelObjectCount(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::LessOrEqual, 0));
    auto& goal = config.AddWin(MakeCondition<Tessel::LevelGoal>("Clear", &noneLeft));
    TestLevel& level = LoadLevel([](Engine::Scene& scene) {
        for (const char* name : {"Rubble A", "Rubble B", "Tree"}) {
            auto& object = Engine::GameObject::Create(name, scene).AddComponent<Tessel::LevelObject>();
            // The rubble carries a second tag, "small", to show that an object counts as soon as
            // the wanted tag is among its own.
            object.SetTagCollection(std::string(name) == "Tree" ? Tessel::TagCollection{"tree"}
                                                                : Tessel::TagCollection{"rubble", "small"});
        }
    });
    driver.RunFrames(1);
    ASSERT_EQ(level.GetLevelObjectsCountByTags(Tessel::TagCollection{"rubble"}), 2);

    // Disabling the tree sends the right kind of event for an object with the wrong tag, and the
    // next line still leaves one piece of rubble, so the goal must stay open after both.
    Engine::FindGameObject("Tree")->SetActive(false);
    Engine::FindGameObject("Rubble A")->SetActive(false);
    EXPECT_FALSE(goal.IsComplete());
    // The count drops from 1 to 0 and the goal completes within the call. It is the only winning
    // goal here, so the level ends with it.
    Engine::FindGameObject("Rubble B")->SetActive(false);
    EXPECT_TRUE(goal.IsComplete());
    EXPECT_TRUE(level.Complete());
}

}  // namespace
}  // namespace LevelTest
