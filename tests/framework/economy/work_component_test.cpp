// The work component: start rules and speed, the pace of the work routine, rewards, completion by state changes,
// replaced tasks, and the workpoint queries.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/work_component_event.h"
#include "framework/economy/worker_component_event.h"
#include "framework/level/level.h"
#include "framework/navigation/nav_graph_agent.h"

namespace EconomyTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives work components through complete tasks: a level is loaded, a task is ordered, frames
// assign the workers, and their arrival is announced by an event instead of waiting for them to
// walk. The work then starts according to its rule, progresses with game time and ends in rewards
// and a completed task, or is cut short by a state change. Most checks read the component directly
// or the journal. The later tests leave tasks out and query workpoints, reachability and reward
// lists on their own.
class WorkComponentTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::Resource& wood = MakeResourceKind("Wood");
    Tessel::Resource& stone = MakeResourceKind("Stone");

    // What the unit's runner would make it announce on arrival at its workpoint.
    static void Arrive(const std::string& unit) {
        // The event takes effect within the dispatch: tests check WorkStarted directly after this
        // call without running a frame. The unit must already be assigned to the object's current
        // task, since arrivals for another task are ignored.
        Tessel::EventManager::Instance()->DispatchEvent(Tessel::WorkerComponentEvent(
            Tessel::WorkerComponentEventType::TaskStarted, Engine::Ref<Tessel::WorkerComponent>(&Worker(unit))));
    }

    static Tessel::WorkComponentState::ResourcesForWorker Reward(std::vector<Tessel::ResourceValue> values) {
        return Tessel::WorkComponentState::ResourcesForWorker(std::move(values));
    }

    // Lists the entries in backpack order as name and count, so ten wood become "Wood10". The
    // count is cut to a whole number, which would hide a fraction.
    static std::vector<std::string> BackpackOf(const std::string& unit) {
        std::vector<std::string> out;
        for (const Tessel::ResourceValue& value : Runner(unit).Backpack()) {
            out.push_back(value.Resource()->Name() + std::to_string(static_cast<int>(value.Count())));
        }
        return out;
    }
};

// Speed is the number of arrived workers divided by the number needed, here 1 / 2 and then 2 / 2.
// Being assigned is not enough, so the speed stays 0 until the first arrival.
TEST_F(WorkComponentTest, OneArrivedWorkerOfTwoWorksAtHalfSpeedUntilTheSecondArrives) {
    Tessel::Task& build = MakeTask("Build", {{&builder, 2}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 20, .kind = &builder});
        MakeUnit(scene, {.name = "B", .x = 20, .kind = &builder});
        MakeTarget(scene, {.name = "Site",
                           .x = 20,
                           .workpointOffsets = {-1.0f, 1.0f},
                           .rule = Tessel::WorkStateType::WorkStartsWithOneWorker,
                           .workTime = 10.0f});
    });
    Manager().AddTask(&Object("Site"), &build);
    // A task gets one worker per frame, so two builders take two frames.
    driver.RunFrames(2);
    Tessel::WorkComponent& work = Work("Site");
    EXPECT_EQ(work.CurrentWorkSpeed(), 0.0f) << "nobody has arrived";
    EconomyJournal journal;
    Arrive("A");
    EXPECT_TRUE(work.WorkStarted());
    EXPECT_EQ(work.CurrentWorkSpeed(), 0.5f);
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskStarted:Build"));
    driver.RunSeconds(1.0);
    EXPECT_NEAR(work.WorkProgress(), 0.05f, 1e-4f);  // 1 s of 10 s at half speed
    Arrive("B");
    EXPECT_EQ(work.CurrentWorkSpeed(), 1.0f);
    driver.RunSeconds(1.0);
    // The progress made at half speed is kept: 0.05 plus 1 s of 10 s at full speed gives 0.15.
    EXPECT_NEAR(work.WorkProgress(), 0.15f, 1e-4f);
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskStarted:Build")) << "work starts once";
}

// At scale 2 game time already runs twice as fast and each step is multiplied by the scale again,
// so ten seconds of work take five game seconds. At 0.5 there is no such factor, and the work
// still takes ten game seconds, not twenty.
TEST_F(WorkComponentTest, WorkOfTenSecondsTakesTenSecondsInStepsAndATimeScaleAboveOneCountsTwice) {
    struct Case {
        float timeScale;
        double expectedGameSeconds;
    };
    for (const Case& c : {Case{1.0f, 10.0}, Case{2.0f, 5.0}, Case{0.5f, 10.0}}) {
        SCOPED_TRACE(c.timeScale);
        EconomyJournal journal(true);
        double started = 0.0;
        // A negative value means not completed yet. The loop below runs until it changes and gives
        // up after 1000 frames.
        double completed = -1.0;
        LevelTest::EventRecorder<Tessel::WorkComponentEvent> recorder([&](const Tessel::WorkComponentEvent& e) {
            if (e.EventSubtype() == Tessel::WorkComponentEventType::WorkComplete) {
                completed = Engine::Time::CurrentTime();
            } else if (e.Target()->WorkProgress() == 0.0f) {
                // This is set at each progress event that still reads zero, so it ends up as the
                // time of the last step before progress began.
                started = Engine::Time::CurrentTime();
            }
            return std::string();
        });
        // The mill is loaded in Done so that its work begins only when it enters Work, after the
        // time scale has been set.
        LoadEconomy([&](Engine::Scene& scene) {
            MakeTarget(scene, {.name = "Mill",
                               .x = 20,
                               .rule = Tessel::WorkStateType::WorkStartsWithoutWorkers,
                               .workTime = 10,
                               .initialState = "Done"});
        });
        Engine::Time::SetTimeScale(c.timeScale);
        Object("Mill").SetState("Work");
        driver.RunUntil([&] { return completed >= 0.0; }, 1000);
        ASSERT_GE(completed, 0.0);
        EXPECT_NEAR(completed - started, c.expectedGameSeconds, 0.1 * std::max(1.0f, c.timeScale) + 1e-3);
        const std::vector<std::string> progress = journal.With("Work:Mill:WorkProgress");
        EXPECT_EQ(progress.front(), "Work:Mill:WorkProgress=0") << "the first step adds nothing";
        const float last = Work("Mill").WorkProgress();
        EXPECT_GE(last, 1.0f);
        // The last step may overshoot by one step. A step of 0.1 s on 10 s of work is 0.01; at
        // scale 2 the step lasts 0.2 s and counts twice, giving 0.04, which is 0.01 times the
        // scale squared.
        EXPECT_LT(last, 1.0f + 0.01f * std::max(1.0f, c.timeScale * c.timeScale) + 1e-4f);
        Engine::Time::SetTimeScale(1.0f);
    }
}

// Progress cannot be found by dividing by such a work time, so the step sets it to exactly 1.
// Everything from start to completion happens inside the arrival, as no frame runs between it and
// the checks.
TEST_F(WorkComponentTest, AWorkTimeOfZeroOrLessCompletesAtTheFirstStepWithProgressExactlyOne) {
    for (float workTime : {0.0f, -2.0f}) {
        SCOPED_TRACE(workTime);
        Tessel::Task& quick = MakeTask("Quick", {{&builder, 1}});
        LoadEconomy([&](Engine::Scene& scene) {
            MakeUnit(scene, {.name = "A", .x = 20, .kind = &builder});
            MakeTarget(scene, {.name = "Site", .x = 20, .workTime = workTime});
        });
        Manager().AddTask(&Object("Site"), &quick);
        driver.RunFrames(1);
        EconomyJournal journal(true);
        Arrive("A");
        EXPECT_THAT(journal.With("Work:"), ElementsAre("Work:Site:WorkProgress=1", "Work:Site:WorkComplete"));
        EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskStarted:Quick", "Task:TaskComplete:Quick"));
        EXPECT_EQ(Work("Site").WorkProgress(), 1.0f);
        EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    }
}

// The task needs no workers, so arrived divided by needed would be 0 / 0, which is not a number in
// floating point. The rule has to give 0 instead, or the bad value would spread into the progress.
TEST_F(WorkComponentTest, TheOneWorkerRuleGivesSpeedZeroForATaskThatNeedsNoWorker) {
    Tessel::Task& none = MakeTask("None", {});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeTarget(scene, {.name = "Site", .x = 20, .rule = Tessel::WorkStateType::WorkStartsWithOneWorker});
    });
    Manager().AddTask(&Object("Site"), &none);
    ASSERT_EQ(Work("Site").CurrentTask(), Manager().TasksQueue().front().get());
    const float speed = Work("Site").CurrentWorkSpeed();
    EXPECT_EQ(speed, 0.0f);
    EXPECT_TRUE(std::isfinite(speed));
}

// Arrival order and not assignment order picks the reward: C comes first and gets the first list,
// A gets the second, and B finds none left, which is logged as an error but does not stop the
// others from being paid.
TEST_F(WorkComponentTest, RewardsGoToTheArrivedWorkersInArrivalOrderAndWorkersBeyondTheListGetNothing) {
    Tessel::Task& build = MakeTask("Build", {{&builder, 3}});
    LoadEconomy([&](Engine::Scene& scene) {
        // From x = 0 the three workpoints cost differently (equal costs would all go to one worker).
        for (const char* name : {"A", "B", "C"}) MakeUnit(scene, {.name = name, .x = 0, .kind = &builder});
        MakeTarget(scene, {.name = "Site",
                           .x = 20,
                           .workpointOffsets = {-1.0f, 0.0f, 1.0f},
                           .workTime = 0.5f,
                           .rewards = {Reward({{&wood, 10}, {&stone, 5}}), Reward({{&wood, 2}})}});
    });
    Manager().AddTask(&Object("Site"), &build);
    driver.RunFrames(3);
    ASSERT_THAT(Manager().TasksQueue().front()->WorkerCosts(), IsEmpty());
    Engine::LogCapture log;
    // All three arrive before time moves on, so all of them are present when the half second of
    // work completes.
    Arrive("C");
    Arrive("A");
    Arrive("B");
    driver.RunSeconds(1.0);
    EXPECT_THAT(BackpackOf("C"), ElementsAre("Wood10", "Stone5"));
    EXPECT_THAT(BackpackOf("A"), ElementsAre("Wood2"));
    EXPECT_THAT(BackpackOf("B"), IsEmpty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "fewer rewards than arrived workers: Site"));
    EXPECT_FALSE(Worker("C").IsFree()) << "a unit carrying its reward is not free";
}

// Work that runs to its end completes its task, and so does leaving the state after the start.
// Here both happen together, because a listener changes the state during the completion event; the
// task must still be completed only once.
TEST_F(WorkComponentTest, AStateChangeOnWorkCompleteCompletesTheTaskOnce) {
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 1}, {&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 20, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20, .workTime = 0.3f});
    });
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 1);
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    // The recorder serves for its side effect only, and the empty strings it returns are not
    // looked at.
    LevelTest::EventRecorder<Tessel::WorkComponentEvent> onComplete([](const Tessel::WorkComponentEvent& e) {
        if (e.EventSubtype() == Tessel::WorkComponentEventType::WorkComplete) {
            e.Target()->GetLevelObject()->SetState("Done");
        }
        return std::string();
    });
    EconomyJournal journal;
    Arrive("A");
    driver.RunSeconds(1.0);
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskStarted:Clear", "Task:TaskComplete:Clear"));
    EXPECT_THAT(journal.With("Worker:"), ElementsAre("Worker:A:TaskStarted", "Worker:A:TaskComplete"));
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    EXPECT_EQ(Stock(wood), 0.0f) << "completion refunds nothing";
    EXPECT_EQ(Work("Rubble").CurrentTask(), nullptr);
}

// The work would take 100 s and gets half a second, so the completion can only come from leaving
// the state. Once work has started, leaving counts as finished and not as cancelled.
TEST_F(WorkComponentTest, LeavingTheStateAfterTheWorkStartedCompletesTheTask) {
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 20, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20, .workTime = 100.0f});
    });
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    Arrive("A");
    driver.RunSeconds(0.5);
    EconomyJournal journal;
    Object("Rubble").SetState("Done");
    driver.RunFrames(2);
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskComplete:Clear"));
    EXPECT_FALSE(Work("Rubble").WorkStarted());
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
}

// A has 30 to walk and has not arrived, so the work has not started. Without a record for the new
// state the task is cancelled and its four wood come back; with one, the task, its worker and its
// payment stay as they are.
TEST_F(WorkComponentTest, ATaskNotStartedIsCancelledWhenTheObjectLeavesEveryRecordAndKeptOnASwitch) {
    struct Case {
        const char* name;
        bool secondRecordForDone;
        bool cancelled;
    };
    for (const Case& c : {Case{"leaving every record", false, true}, Case{"switching records", true, false}}) {
        SCOPED_TRACE(c.name);
        Tessel::Task& clear = MakeTask("Clear", {{&wood, 4}, {&builder, 1}});
        LoadEconomy([&](Engine::Scene& scene) {
            MakeUnit(scene, {.name = "A", .x = 0, .kind = &builder});
            Tessel::LevelObject& rubble = MakeTarget(scene, {.name = "Rubble", .x = 30});
            if (c.secondRecordForDone) {
                auto& work = *rubble.GetGameObject().GetComponent<Tessel::WorkComponent>();
                // The records are edited in a copy and handed back as a whole. The second record
                // repeats the settings of the first and differs only in its state, so both can
                // work the same task.
                std::vector<Tessel::WorkComponentState> records = work.ComponentStates();
                records.push_back(records.front());
                records.back().SetStatesList(Tessel::LevelObjectStatesList({"Done"}));
                work.SetComponentStates(records);
            }
        });
        Tessel::Level::Instance()->ModifyResourceCount(&wood, 4);
        Manager().AddTask(&Object("Rubble"), &clear);
        driver.RunFrames(1);
        ASSERT_EQ(TaskTargetOf("A"), "Rubble");
        EconomyJournal journal;
        Object("Rubble").SetState("Done");
        driver.RunFrames(1);
        if (c.cancelled) {
            EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskCancelled:Clear"));
            EXPECT_THAT(journal.With("Worker:"), ElementsAre("Worker:A:TaskCancelled"));
            EXPECT_EQ(Stock(wood), 4.0f);
            EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
        } else {
            EXPECT_THAT(journal.With("Task:"), IsEmpty());
            EXPECT_EQ(Work("Rubble").CurrentTask(), Manager().TasksQueue().front().get());
            // The worker was assigned under the old record, and its arrival must still count under
            // the new one.
            Arrive("A");
            EXPECT_TRUE(Work("Rubble").WorkStarted()) << "the new record works the kept task";
        }
    }
}

// The object works on one current task at a time and a later order takes that place. The first
// task's worker may still arrive, but must neither start the second task nor be listed among its
// workers.
TEST_F(WorkComponentTest, ASecondTaskReplacesTheFirstAndWorkersOfTheFirstAreIgnored) {
    Tessel::Task& first = MakeTask("First", {{&builder, 1}});
    Tessel::Task& second = MakeTask("Second", {{&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 20, .kind = &builder});
        MakeUnit(scene, {.name = "B", .x = 20, .kind = &builder});
        MakeTarget(scene, {.name = "Site", .x = 20, .workpointOffsets = {-1.0f, 1.0f}, .workTime = 100.0f});
    });
    Manager().AddTask(&Object("Site"), &first);
    driver.RunFrames(1);
    Manager().AddTask(&Object("Site"), &second);
    driver.RunFrames(1);
    ASSERT_EQ(Work("Site").CurrentTask()->Task(), &second);
    // Both units stand at the same place, so the names are read from the actual assignment instead
    // of relying on how a tie is decided.
    const std::string firstWorker = Worker("A").CurrentTask()->Task() == &first ? "A" : "B";
    const std::string secondWorker = firstWorker == "A" ? "B" : "A";
    Arrive(firstWorker);
    EXPECT_FALSE(Work("Site").WorkStarted());
    EXPECT_THAT(Work("Site").WorkersStarted(), IsEmpty());
    Arrive(secondWorker);
    EXPECT_TRUE(Work("Site").WorkStarted());
}

TEST_F(WorkComponentTest, AStartRuleOutsideTheEnumerationFailsWhenApplied) {
    // The capture has to exist before loading, because the message is logged while the object is
    // activated.
    Engine::LogCapture log;
    LoadEconomy([&](Engine::Scene& scene) {
        MakeTarget(scene, {.name = "Odd", .x = 20, .rule = static_cast<Tessel::WorkStateType>(7)});
    });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "start rule out of range: Odd")) << "logged at activation";
    // The bad rule does not stop the level from loading; the exception comes only when the rule is
    // evaluated.
    EXPECT_THROW(Work("Odd").CheckWorkCanBeStarted(), std::out_of_range);
}

// The queries return a workpoint's edges together with the path cost. If no free workpoint can be
// reached, the edges are null and the cost is the largest float, so callers must test the pointer
// before using the result.
TEST_F(WorkComponentTest, TheNearestFreeWorkpointSkipsOccupiedAndUnreachableOnesAndOccupationMarksEqualCosts) {
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 0, .kind = &builder});
        // Workpoints at 12, 12 (the same place), 30 and 38; a blocker at 35 cuts the road before 38.
        MakeTarget(scene, {.name = "Site", .x = 30, .workpointOffsets = {-18.0f, -18.0f, 0.0f, 8.0f}});
        MakePoint(scene, "Blocker", 35, 1, "Untagged", true);
    });
    Tessel::WorkComponent& work = Work("Site");
    const auto points = work.Workpoints();
    ASSERT_EQ(points.size(), 4u);
    const Tessel::NavGraphAgent& agent = *Worker("A").Agent();

    auto nearest = work.GetNearestFreeWaypointWithDistance(agent, false);
    EXPECT_EQ(nearest.first, &points[0]->AffectedEdges()) << "the first of two at equal cost";
    EXPECT_TRUE(work.HasReachableFreeWaypoint(agent, false));
    // Both points at cost 12 are marked, not just the one returned, so the next query goes on to
    // the point at 30.
    work.OccupeWorkpoint(nearest, Worker("A"));
    EXPECT_TRUE(points[0]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->IsOcupied());
    EXPECT_TRUE(points[1]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->IsOcupied());

    nearest = work.GetNearestFreeWaypointWithDistance(agent, false);
    EXPECT_EQ(nearest.first, &points[2]->AffectedEdges());
    EXPECT_TRUE(work.HasReachableFreeWaypoint(agent, false)) << "occupied ones are passed over";
    // The id 99 differs from A's, so the release by A's id further down must leave this point
    // occupied.
    points[2]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->SetOccuped(99);
    nearest = work.GetNearestFreeWaypointWithDistance(agent, false);
    EXPECT_EQ(nearest.first, nullptr) << "the last one lies behind the blocker";
    EXPECT_EQ(nearest.second, std::numeric_limits<float>::max());
    EXPECT_FALSE(work.HasReachableFreeWaypoint(agent, false)) << "only a free one behind the blocker";
    EXPECT_EQ(work.GetNearestFreeWaypointWithDistance(agent, true).first, &points[3]->AffectedEdges());
    EXPECT_TRUE(work.HasReachableFreeWaypoint(agent, true)) << "through the blocker when allowed";

    work.DisoccupeWorkpoint(Worker("A").GetInstanceID());
    EXPECT_FALSE(points[0]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->IsOcupied());
    // Since the id outlives the occupation, a matching WorkerId alone does not mean that the point
    // is taken; IsOcupied has to be asked as well.
    EXPECT_EQ(points[0]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->WorkerId(),
              Worker("A").GetInstanceID())
        << "freeing keeps the id";
    EXPECT_TRUE(points[2]->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->IsOcupied());
}

// Two lists with one and two entries flatten to three values. The index counts lists and not
// values, so index 2 has no result, and a modifier of 1.5 turns 10 into 15.
TEST_F(WorkComponentTest, RewardListsScaleByTheModifierAndKeepTheirValuesAtOne) {
    Tessel::WorkComponentState state;
    state.SetResourceValuesForWorkers({Reward({{&wood, 10}}), Reward({{&stone, 3}, {&wood, 1}})});
    EXPECT_EQ(state.GetAllResourcesForWorkers().size(), 3u);
    EXPECT_FALSE(state.GetResourcesForWorker(2, 1.0f).has_value());
    EXPECT_EQ(state.GetResourcesForWorker(0, 1.0f)->front().Count(), 10.0f);
    EXPECT_EQ(state.GetResourcesForWorker(0, 1.5f)->front().Count(), 15.0f);
    // The flattened list holds pointers into the state's own reward lists. A copy must rebuild
    // them, or it would go on pointing into the original and dangle once that is gone.
    const Tessel::WorkComponentState copy = state;
    EXPECT_EQ(copy.GetAllResourcesForWorkers().front(), &copy.ResourceValuesForWorkers()[0].ResourceValues()[0])
        << "a copy's cache points into the copy";
}

// The answer for one starting point must change as the road changes, so a result remembered from
// an earlier call may not outlive a blocker that moved or was destroyed.
TEST_F(WorkComponentTest, ReachabilityFromARoadPointFollowsABlockerMovedOnAndOffTheRoadAndRemoved) {
    Tessel::NavGraphPoint* base = nullptr;
    Tessel::NavGraphPoint* blocker = nullptr;
    LoadEconomy([&](Engine::Scene& scene) {
        base = &MakePoint(scene, "Base", 2, 1);
        // One workpoint at 38; the blocker at 35 cuts the road before it.
        MakeTarget(scene, {.name = "Site", .x = 30, .workpointOffsets = {8.0f}});
        blocker = &MakePoint(scene, "Blocker", 35, 1, "Untagged", true);
    });
    Tessel::WorkComponent& work = Work("Site");
    Tessel::OccupableWorkpoint& occupable =
        *work.Workpoints().at(0)->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>();
    const auto reachable = [&] { return work.HasReachableFreeWaypoint(base->AffectedEdges(), false); };
    EXPECT_FALSE(reachable());
    EXPECT_TRUE(work.HasReachableFreeWaypoint(base->AffectedEdges(), true)) << "through the blocker when allowed";

    // The blocker keeps its x and is lifted 10 off the road. The frame after the move lets the
    // road take in the new position before the next query, and the same holds for the move back.
    blocker->GetTransform().SetPosition({35.0f, 10.0f, 0.0f});
    driver.RunFrames(1);
    EXPECT_TRUE(reachable()) << "the blocker left the road";
    // Occupying and freeing need no frame: the very next query has to see them, even though the
    // road itself has not changed.
    occupable.SetOccuped(99);
    EXPECT_FALSE(reachable()) << "an occupied workpoint is passed over however it was reached before";
    occupable.Disoccuped();
    EXPECT_TRUE(reachable());

    blocker->GetTransform().SetPosition({35.0f, 0.0f, 0.0f});
    driver.RunFrames(1);
    EXPECT_FALSE(reachable()) << "back on the road";

    // The object goes away during the frame that follows, so the pointer to the blocker must not
    // be used after this.
    Engine::Destroy(blocker->GetGameObject());
    driver.RunFrames(1);
    EXPECT_TRUE(reachable()) << "the blocker is gone";
}

}  // namespace
}  // namespace EconomyTest
