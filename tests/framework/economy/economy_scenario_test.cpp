// Scenarios on a small authored level played headless: the road of an ordered task from the order to the
// follow-up, cancellation, a task for two builders, and bonuses — exact stock values and event orders.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/units_base_component.h"
#include "framework/level/bonus.h"
#include "framework/level/level.h"

#include "support/content_sources.h"
#include "support/source_path.h"

namespace EconomyTest {

// The framework level without test hooks, so that bonuses act on the stock and the clock as in the game.
class ScenarioLevel : public Tessel::Level {
    VELORA_CLASS(ScenarioLevel, Tessel::Level)
};

}  // namespace EconomyTest

VELORA_REGISTER_CLASS(EconomyTest::ScenarioLevel)

namespace EconomyTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts with the "Economy" scene already loaded by SetUp; tests that need another
// scene or fresh stock call LoadLevel again. Tests act through Order, advance frames with
// RunUntil, then compare the stock and the journal's lines.
class EconomyScenarioTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime exists by the time the flag is
    // set.
    EconomyScenarioTest() { Engine::PlatformInfo::SetRunning(true); }

    void SetUp() override {
        const std::filesystem::path folder = TestSupport::SourcePath(__FILE__).parent_path() / "scenario";
        // A failed ASSERT leaves SetUp before the level is loaded, and GoogleTest then skips the
        // test body, so a broken asset shows up as the printed list of content problems.
        ASSERT_TRUE(database.Load(folder)) << ::testing::PrintToString(TestSupport::ProblemTexts(database.Problems()));
        LoadLevel();
    }

    // Loads a level scene (again: a fresh level over the same assets).
    void LoadLevel(const std::string& scene = "Economy") {
        Engine::SceneManager::LoadScene(scene);
        // Three frames of 0.05 s pass here, so 0.15 s of game time is gone before a test gives its
        // first order.
        driver.RunFrames(3);
        ASSERT_NE(Tessel::Level::Instance(), nullptr);
    }

    template <class T>
    T& Asset(const std::string& path) {
        // The check is an EXPECT because ASSERT returns without a value and does not compile in a
        // function that returns a reference.
        T* asset = database.AssetAt<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return *asset;
    }
    // Takes the asset path ("resources/wood"), while journal lines carry the asset's name
    // ("Wood").
    float Stock(const std::string& kind) {
        return Tessel::Level::Instance()->GetResourceCount(&Asset<Tessel::Resource>(kind));
    }
    static Tessel::LevelObject& Object(const std::string& name) { return EconomyFixture::Object(name); }
    static Tessel::TaskManager& Manager() { return *Tessel::TaskManager::Instance(); }
    void Order(const std::string& object, const std::string& task) {
        Manager().AddTask(&Object(object), &Asset<Tessel::Task>(task));
    }
    // Runs until `done` or 60 s of game time.
    void RunUntil(const std::function<bool()>& done) { EXPECT_TRUE(driver.RunUntil(done, 1200)); }
    static bool AtHome(const std::string& unit) {
        // Both halves are needed: a unit that took a follow-up on its way home passes through Idle
        // with a task already in hand, and must not count as home then.
        return Object(unit).CurrentStateName() == "Idle" && EconomyFixture::Worker(unit).IsFree();
    }

    // Journal lines without the worker kinds' stock changes that every change of worker record makes.
    static std::vector<std::string> Story(const EconomyJournal& journal) {
        std::vector<std::string> out;
        for (const std::string& line : journal.lines) {
            // rfind with position 0 tests for a prefix only. Lines such as "Stock:Wood=15" stay in
            // the story.
            if (line.rfind("Stock:Builder", 0) == 0) continue;
            out.push_back(line);
        }
        return out;
    }

    // The runtime must come first: the database and the driver are built on it, and members are
    // destroyed in reverse order, so it also outlives them.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
    Engine::HeadlessDriver driver{runtime, 0.05f};
};

TEST_F(EconomyScenarioTest, AnOrderedTaskGoesFromOrderToFollowUp) {
    EXPECT_EQ(Stock("resources/wood"), 20.0f);
    EconomyJournal journal;
    // This journal starts before the order, so the queueing and the payment are its first lines.
    Order("Rubble", "tasks/clear");
    // "Field" alone would stop too early: the rubble changes state while Bob is still at the site,
    // and the lines of his walk home would be missing.
    RunUntil([&] { return Object("Rubble").CurrentStateName() == "Field" && AtHome("Bob"); });
    // Listeners run depth-first: a line caused by an event's earlier listeners (the objects' transitions, the
    // work component) comes before the journal's own line for that event.
    EXPECT_THAT(
        Story(journal),
        ElementsAre(
            // order, then pay
            "Task:TaskQueued:clear", "Stock:Wood=15",
            // the nearest free builder (Bob at 8, not Ann at 1) gets it and walks there
            "State:Bob=ToTask", "Worker:Bob:TaskRecieved", "Runner:Bob:StartRunning", "Runner:Bob:CompleteRunning",
            // arrival starts the work; at 100 % the reward goes into the backpack and the rubble's
            // transition moves it on, which completes the task
            "Task:TaskStarted:clear", "Worker:Bob:TaskStarted", "Worker:Bob:TaskComplete", "State:Bob=ToBase",
            "Task:TaskComplete:clear", "State:Rubble=Cleared", "Work:Rubble:WorkComplete",
            // home; the follow-up is handed to the same worker at the end of the frame
            "Runner:Bob:StartRunning", "Task:TaskQueued:plant", "Worker:Bob:TaskRecieved",
            // delivery at the base, then the task received on the way makes the unit go again
            "Stock:Wood=25", "Backpack:Bob:Wood10;", "Runner:Bob:CompleteRunning", "State:Bob=Idle", "State:Bob=ToTask",
            "Runner:Bob:StartRunning", "Runner:Bob:StartRunning", "Runner:Bob:CompleteRunning",
            "Worker:Bob:TaskStarted", "Task:TaskStarted:plant", "Work:Rubble:WorkComplete", "Worker:Bob:TaskComplete",
            "State:Bob=ToBase", "Task:TaskComplete:plant", "State:Rubble=Field", "Runner:Bob:StartRunning",
            "Backpack:Bob:", "Runner:Bob:CompleteRunning", "State:Bob=Idle", "Runner:Bob:Idle"));
    // 20 at the start, minus 5 paid for clear, plus 10 delivered gives 25. The follow-up plant
    // changes no wood, and Bob's second backpack line is empty.
    EXPECT_EQ(Stock("resources/wood"), 25.0f);
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    EXPECT_EQ(Object("Ann").CurrentStateName(), "Idle");
    auto* base = Object("Base").GetGameObject().GetComponent<Tessel::UnitsBaseComponent>();
    EXPECT_EQ(base->GetUnitsOnBaseCount(), 2) << "Ann stayed, Bob came home";
}

TEST_F(EconomyScenarioTest, CancellingOnTheWayRefundsTheCostsAndSendsTheWorkerHome) {
    Order("Rubble", "tasks/clear");
    RunUntil([&] { return Object("Bob").CurrentStateName() == "ToTask"; });
    // Five frames are 0.25 s, about 2.5 units at 10 per second, so Bob is well short of the rubble
    // and the work has not begun.
    driver.RunFrames(5);
    // Created after the order, so the lines of queueing, paying and receiving the task stay out
    // and only the effects of the cancellation are compared.
    EconomyJournal journal;
    // The queue owns its entries, so the raw pointer is only borrowed for the call. All four
    // expected lines appear without another frame: the cancellation, the refund from 15 back to 20
    // and Bob's turn home happen inside CancelTask.
    Manager().CancelTask(Manager().TasksQueue().front().get());
    // Bob's transition listens since he entered ToTask, before the journal: its state change comes first.
    EXPECT_THAT(Story(journal), ElementsAre("State:Bob=ToBase", "Worker:Bob:TaskCancelled", "Task:TaskCancelled:clear",
                                            "Stock:Wood=20"));
    RunUntil([&] { return AtHome("Bob"); });
    EXPECT_EQ(Stock("resources/wood"), 20.0f);
    EXPECT_EQ(Object("Rubble").CurrentStateName(), "Rubble");
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    // The journal kept recording during the walk home, so a follow-up queued later than the
    // cancellation would show here as well.
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskCancelled:clear")) << "no follow-up";
}

TEST_F(EconomyScenarioTest, ATaskForTwoBuildersStartsWhenTheSecondArrives) {
    EconomyJournal journal;
    Order("Hall", "tasks/raise");
    // Waiting for both builders as well as the hall lets the journal cover the whole task,
    // including the two walks home.
    RunUntil([&] { return Object("Hall").CurrentStateName() == "Hall" && AtHome("Ann") && AtHome("Bob"); });
    std::vector<std::string> arrivals;
    for (const std::string& line : journal.lines) {
        // Matching anywhere in the line picks up both the "Worker:" and the "Task:" forms, so the
        // list shows how the builders' arrivals relate to the start of the task.
        if (line.find("TaskStarted") != std::string::npos || line.find("TaskRecieved") != std::string::npos) {
            arrivals.push_back(line);
        }
    }
    // Bob arrives first and is marked as started, yet the task waits. Ann's arrival starts it, and
    // the task's line precedes hers because it is raised while her own event is still being handed
    // out.
    EXPECT_THAT(arrivals, ElementsAre("Worker:Bob:TaskRecieved", "Worker:Ann:TaskRecieved", "Worker:Bob:TaskStarted",
                                      "Task:TaskStarted:raise", "Worker:Ann:TaskStarted"));
    EXPECT_THAT(journal.With("Task:"),
                ElementsAre("Task:TaskQueued:raise", "Task:TaskStarted:raise", "Task:TaskComplete:raise"));
    EXPECT_EQ(Stock("resources/wood"), 18.0f);
}

TEST_F(EconomyScenarioTest, SpeedAndWorkResourceBonusesShortenTheWorkAndRaiseTheReward) {
    struct Case {
        const char* name;
        std::vector<const char*> bonuses;
        float wood;             // after the reward of clear is delivered
        double maxWorkSeconds;  // from the start of the work to its completion
        double minWorkSeconds;
    };
    // Work takes about 1 s, or 0.5 s with the speed bonus; the limits leave one frame below and
    // two above. Wood is 15 after paying, so a reward of 10 gives 25 and the raised reward of 15
    // gives 30.
    const std::vector<Case> cases{{"none", {}, 25, 1.1, 0.95},
                                  {"fast work", {"bonuses/fast_work"}, 25, 0.6, 0.45},
                                  {"rich rubble", {"bonuses/rich_rubble"}, 30, 1.1, 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each case brings the stock back to 20 and the rubble back to its first
        // state.
        LoadLevel();
        for (const char* bonus : c.bonuses) Asset<Tessel::Bonus>(bonus).Activate();
        double started = -1;
        double finished = -1;
        // The recorder serves only as a hook for reading the clock, so its text is empty. The
        // checks for a negative value keep the first start and the first completion, which belong
        // to clear and not to its follow-up plant.
        LevelTest::EventRecorder<Tessel::TaskInQueueEvent> starts([&](const Tessel::TaskInQueueEvent& e) {
            if (e.EventSubtype() == Tessel::TaskManagerEventType::TaskStarted && started < 0) {
                started = Engine::Time::CurrentTime();
            }
            if (e.EventSubtype() == Tessel::TaskManagerEventType::TaskComplete && finished < 0) {
                finished = Engine::Time::CurrentTime();
            }
            return std::string();
        });
        Order("Rubble", "tasks/clear");
        RunUntil([&] {
            // "ToTask" is also true on the first walk, so "Cleared" is required too: together they
            // mean Bob is off to the follow-up. Stock above 15 confirms that the reward was
            // delivered before that.
            return Object("Rubble").CurrentStateName() == "Cleared" && Object("Bob").CurrentStateName() == "ToTask" &&
                   Stock("resources/wood") > 15;
        });
        EXPECT_EQ(Stock("resources/wood"), c.wood);
        EXPECT_LE(finished - started, c.maxWorkSeconds);
        EXPECT_GE(finished - started, c.minWorkSeconds);
        // The bonus assets belong to the database and outlive each level, so an active one must be
        // switched off before the next case loads its level.
        for (const char* bonus : c.bonuses) Asset<Tessel::Bonus>(bonus).Deactivate();
    }
}

TEST_F(EconomyScenarioTest, ARunnerSpeedBonusHalvesTheWalk) {
    double plain = 0;
    double fast = 0;
    // The order matters: the plain walk is measured first, because the expected fast time is
    // derived from it.
    for (double* walk : {&plain, &fast}) {
        LoadLevel();
        if (walk == &fast) Asset<Tessel::Bonus>("bonuses/fast_feet").Activate();
        EconomyJournal journal;
        double left = -1;
        double arrived = -1;
        // Only the first departure and the first arrival are kept. Units are not told apart, which
        // works because Bob is the only one sent out.
        LevelTest::EventRecorder<Tessel::RunnerComponentEvent> runs([&](const Tessel::RunnerComponentEvent& e) {
            if (e.EventSubtype() == Tessel::RunnerComponentEventType::StartRunning && left < 0) {
                left = Engine::Time::CurrentTime();
            }
            if (e.EventSubtype() == Tessel::RunnerComponentEventType::CompleteRunning && arrived < 0) {
                arrived = Engine::Time::CurrentTime();
            }
            return std::string();
        });
        Order("Rubble", "tasks/clear");
        // Stops at the first arrival, so work and the walk home do not enter the measurement.
        RunUntil([&] { return arrived >= 0; });
        *walk = arrived - left;
        if (walk == &fast) Asset<Tessel::Bonus>("bonuses/fast_feet").Deactivate();
    }
    // 20.5 road units at 10 per second, and twice as fast.
    EXPECT_NEAR(plain, 2.1, 0.1);
    // 20.5 units at 20 per second take about 1.03 s, and the tolerance of 0.1 s covers two frames.
    EXPECT_NEAR(fast, plain / 2, 0.1);
}

TEST_F(EconomyScenarioTest, AFreezeOnIncreasesKeepsTheDeliveredRewardOutOfTheStock) {
    Asset<Tessel::Bonus>("bonuses/frozen_wood").Activate();
    EconomyJournal journal;
    Order("Rubble", "tasks/clear");
    // The first backpack line marks the delivery. Waiting until Bob is home from the follow-up
    // would add a second, empty backpack line and break the exact match below.
    RunUntil([&] {
        return Object("Rubble").CurrentStateName() == "Cleared" && AtHome("Bob") == false &&
               !journal.With("Backpack:").empty();
    });
    EXPECT_THAT(journal.With("Stock:Wood"), ElementsAre("Stock:Wood=15")) << "paying is a decrease: not frozen";
    EXPECT_THAT(journal.With("Backpack:"), ElementsAre("Backpack:Bob:Wood10;"));
    EXPECT_EQ(Stock("resources/wood"), 15.0f);
    // The reward is not kept for later: the backpack was emptied on delivery although the stock
    // stayed at 15.
    EXPECT_TRUE(EconomyFixture::Runner("Bob").BackpackIsEmpty());
    Asset<Tessel::Bonus>("bonuses/frozen_wood").Deactivate();
}

TEST_F(EconomyScenarioTest, ADamageAreaRuiningTheTargetOnTheWayCancelsTheTaskAndSendsTheWorkerHome) {
    LoadLevel("Damage");
    EconomyJournal journal;
    Order("Hut", "tasks/clear");
    // No frame has run since the order, so this shows that the 5 wood are paid inside AddTask.
    EXPECT_EQ(Stock("resources/wood"), 15.0f);
    RunUntil([&] { return Object("Hut").CurrentStateName() == "Ruined"; });
    EXPECT_EQ(Object("Bob").CurrentStateName(), "ToBase") << "called back on the way";
    RunUntil([&] { return AtHome("Bob"); });
    // No "TaskStarted" line: the hut was ruined before Bob reached it.
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskQueued:clear", "Task:TaskCancelled:clear"));
    EXPECT_THAT(journal.With("Worker:"), ElementsAre("Worker:Bob:TaskRecieved", "Worker:Bob:TaskCancelled"));
    EXPECT_EQ(Stock("resources/wood"), 20.0f) << "refunded";
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
}

TEST_F(EconomyScenarioTest, ProducersAddResourcesAndAPackWaitsForItsPickUp) {
    LoadLevel("Production");
    Tessel::Level& level = *Tessel::Level::Instance();
    level.SetStarted(true);
    // 31 frames of 0.05 s, which puts the checks between production cycles instead of on the edge
    // of one.
    driver.RunSeconds(1.55);
    // The well once, the mine once; the farm left one pack.
    EXPECT_EQ(Stock("resources/wood"), 29.0f);
    const Tessel::TagCollection pack{"Pack"};
    EXPECT_EQ(level.GetLevelObjectsCountByTags(pack), 1);
    driver.RunSeconds(1.0);
    // Only the well contributes here, so one of its cycles is worth 2 wood: 29 becomes 31.
    EXPECT_EQ(Stock("resources/wood"), 31.0f) << "the well again, the mine no more";
    EXPECT_EQ(level.GetLevelObjectsCountByTags(pack), 1) << "the farm waits for its pack to be picked up";
    // With the well off, the pack is the only source left, and the final stock can be checked
    // exactly: 31 + 5 = 36.
    Object("Well").SetState("Off");
    driver.RunFrames(1);

    EconomyJournal journal;
    // The pack is created by the farm during play, so it is found by its tag and not by a name.
    Manager().AddTask(level.GetLevelObjectByTags(pack), &Asset<Tessel::Task>("tasks/pick"));
    // The pack has to go first: right after the order Bob may still be idle and free, and a wait
    // for AtHome alone could end before he leaves.
    RunUntil([&] { return level.GetLevelObjectsCountByTags(pack) == 0; });
    RunUntil([&] { return AtHome("Bob"); });
    EXPECT_EQ(Stock("resources/wood"), 36.0f) << "the pack's 5 wood came home";
    EXPECT_THAT(journal.With("Task:"),
                ElementsAre("Task:TaskQueued:pick", "Task:TaskStarted:pick", "Task:TaskComplete:pick"));
    EXPECT_THAT(journal.With("Backpack:"), ElementsAre("Backpack:Bob:Wood5;"));
    driver.RunSeconds(1.1);
    EXPECT_EQ(level.GetLevelObjectsCountByTags(pack), 1) << "picking it up started the next cycle";
}

}  // namespace
}  // namespace EconomyTest
