// Workers and runners: being free, task events, counting in the stock, runs by state kind, the backpack, the
// worker trigger's delayed check, and the units base.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/log/log_capture.h"
#include "engine/object/transform.h"
#include "framework/core/event_manager.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/runner_component_event.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/units_base_component.h"
#include "framework/economy/units_base_component_trigger.h"
#include "framework/economy/worker_component_trigger.h"
#include "framework/level/level.h"

namespace EconomyTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs workers, runners, worker triggers and a units base in small scenes and checks their state,
// their events and the resource stock. Each test places its units in the callback given to
// LoadEconomy(), then calls the components directly or lets the driver run frames. Recorders and
// journals are created after the setup, so they hold only what the steps under test send. Tasks
// are locals handed to workers by address, so a test completes, cancels or clears them before they
// go out of scope.
class WorkerRunnerTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::WorkerResource& chief = MakeWorkerKind("Chief");
    Tessel::Resource& wood = MakeResourceKind("Wood");
    Tessel::Resource& stone = MakeResourceKind("Stone");
    Tessel::Task& job = MakeTask("Job", {});
    Tessel::Task& other = MakeTask("Other", {});

    static float X(const std::string& unit) { return Object(unit).GetTransform().Position().x; }
};

// Each unit but "Free" and "NoRunner" breaks exactly one condition, so a wrong answer points at
// the check that failed.
TEST_F(WorkerRunnerTest, AWorkerIsFreeOnlyInAnActiveStateWithoutTaskAndWithAnEmptyBackpack) {
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Free", .kind = &builder});
        MakeUnit(scene, {.name = "Busy", .kind = &builder, .workerType = Tessel::WorkerComponentStateType::Busy});
        MakeUnit(scene, {.name = "Tasked", .kind = &builder});
        MakeUnit(scene, {.name = "Loaded", .kind = &builder});
        MakeUnit(scene, {.name = "Off", .kind = &builder});
        // Without a runner there is no backpack that could be full, so such a worker counts as
        // free.
        MakeUnit(scene, {.name = "NoRunner", .kind = &builder, .withRunner = false});
    });
    Tessel::TaskInQueue task(&job, &Object("Free"), &Object("Free"));
    Worker("Tasked").StartTask(&task, nullptr);
    const std::vector<Tessel::ResourceValue> load{{&wood, 1}};
    Runner("Loaded").AddToBackpack(&load);
    Worker("Off").SetEnabled(false);
    struct Case {
        const char* unit;
        bool free;
    };
    for (const Case& c : {Case{"Free", true}, Case{"Busy", false}, Case{"Tasked", false}, Case{"Loaded", false},
                          Case{"Off", false}, Case{"NoRunner", true}}) {
        EXPECT_EQ(Worker(c.unit).IsFree(), c.free) << c.unit;
    }
    // Emptying the backpack is enough to make the worker free again; no state change or frame is
    // needed.
    Runner("Loaded").MoveBackpackToLevelResources();
    EXPECT_TRUE(Worker("Loaded").IsFree()) << "free again once the backpack is in the stock";
    // The task is a local of this test while the unit belongs to the scene, so the worker must let
    // go of it first.
    Worker("Tasked").ClearTask();
}

TEST_F(WorkerRunnerTest, TaskEventsAreSentWhileTheWorkerStillHoldsTheTaskAndASecondTaskIsRefused) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    Tessel::TaskInQueue first(&job, &Object("Unit"), &Object("Unit"));
    Tessel::TaskInQueue second(&other, &Object("Unit"), &Object("Unit"));
    // The line is built while the event is being sent, so it shows what the worker holds at that
    // moment. Were the task cleared before the event, the completion would read "2:none" instead
    // of "2:Job".
    LevelTest::EventRecorder<Tessel::WorkerComponentEvent> recorder([](const Tessel::WorkerComponentEvent& e) {
        const Tessel::TaskInQueue* task = e.Target()->CurrentTask();
        return std::to_string(static_cast<int>(e.EventSubtype())) + ":" +
               (task != nullptr ? task->Task()->Name() : std::string("none"));
    });
    Tessel::WorkerComponent& worker = Worker("Unit");
    worker.StartTask(&first, nullptr);
    // Refused without an event while the first task is held; the worker keeps the first.
    worker.StartTask(&second, nullptr);
    EXPECT_EQ(worker.CurrentTask(), &first);
    worker.CompleteTask();
    // With no task left this does nothing, as does the second cancel below.
    worker.CompleteTask();
    worker.StartTask(&second, nullptr);
    worker.CancelTask();
    worker.CancelTask();
    EXPECT_EQ(worker.CurrentTask(), nullptr);
    // Seven calls leave four lines: start and completion of Job, start and cancellation of Other.
    // The refused start and the two repeated endings add none.
    EXPECT_THAT(recorder.lines, ElementsAre("0:Job", "2:Job", "0:Other", "3:Other"));
}

TEST_F(WorkerRunnerTest, AnActiveWorkerCountsInTheStockOfItsKindAndOfTheKindsItCanActAs) {
    // The chief may stand in for a builder, not the other way round, so only the builder stock
    // gets a share from both units.
    chief.SetAlsoCanActAs({Engine::Ref<Tessel::WorkerResource>(&builder)});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Chief", .kind = &chief});
        MakeUnit(scene, {.name = "Builder", .kind = &builder});
    });
    EXPECT_EQ(Stock(chief), 1.0f);
    // One from the builder itself and one from the chief acting as builder.
    EXPECT_EQ(Stock(builder), 2.0f);
    // Disabling takes back every share the worker had added: chief falls from 1 to 0 and builder
    // from 2 to 1.
    Worker("Chief").SetEnabled(false);
    EXPECT_EQ(Stock(chief), 0.0f);
    EXPECT_EQ(Stock(builder), 1.0f);
    EXPECT_EQ(Manager().TaskWorkers(), std::vector<Tessel::WorkerComponent*>{&Worker("Builder")});
}

TEST_F(WorkerRunnerTest, EmptyingTheBackpackRaisesTheStockInOrderThenAnnouncesOnceEvenWhenEmpty) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    const std::vector<Tessel::ResourceValue> load{{&wood, 10}, {&stone, 5}};
    Runner("Unit").AddToBackpack(&load);
    // A null list is accepted and adds nothing, as the journal below shows.
    Runner("Unit").AddToBackpack(nullptr);
    EconomyJournal journal;
    Runner("Unit").MoveBackpackToLevelResources();
    // The second call finds the backpack empty and still announces it.
    Runner("Unit").MoveBackpackToLevelResources();
    // Each value raises the stock in the order it was put in, and one backpack event follows with
    // the list of what was moved. The second emptying changes no stock, so it leaves just an
    // announcement with an empty list.
    EXPECT_THAT(journal.lines,
                ElementsAre("Stock:Wood=10", "Stock:Stone=5", "Backpack:Unit:Wood10;Stone5;", "Backpack:Unit:"));
    EXPECT_TRUE(Runner("Unit").BackpackIsEmpty());
}

// The runner writes its parameters by the ids of their names: each write must reach the parameter named now,
// on the animator given now, and an unnamed parameter is never written.
TEST_F(WorkerRunnerTest, TheBackpackParameterIsWrittenUnderItsCurrentNameOnTheCurrentAnimator) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    Engine::AnimatorController controller;
    // Both parameters start at 0, so a 1 found later can only come from a write by the runner.
    controller._floats = {{"Carry", 0.0f}, {"Load", 0.0f}};
    Engine::GameObject& unit = Object("Unit").GetGameObject();
    Engine::Animator& first = unit.AddComponent<Engine::Animator>();
    // The second animator sits on a child object and shares the controller, but each animator
    // keeps its own values, which lets the test see which of them was written.
    Engine::Animator& second =
        Engine::GameObject::Create("Other rig", *unit.GetScene(), &unit).AddComponent<Engine::Animator>();
    first.SetController(&controller);
    second.SetController(&controller);
    Tessel::RunnerComponent& runner = Runner("Unit");
    runner.SetAnimator(&first);
    runner.SetAnimatorBackpackParameter("Carry");
    const std::vector<Tessel::ResourceValue> load{{&wood, 1}};
    runner.AddToBackpack(&load);
    EXPECT_EQ(first.GetFloat("Carry"), 1.0f);
    EXPECT_EQ(first.GetFloat("Load"), 0.0f);

    // Renamed while the backpack is full, then emptied and filled again, so that the runner has to
    // write under the new name.
    runner.SetAnimatorBackpackParameter("Load");
    runner.MoveBackpackToLevelResources();
    runner.AddToBackpack(&load);
    EXPECT_EQ(first.GetFloat("Load"), 1.0f) << "a renamed parameter is written under its new name";
    // Carry keeps the 1 from the first filling because the emptying after the rename no longer
    // reaches it.
    EXPECT_EQ(first.GetFloat("Carry"), 1.0f) << "and the old one no more";

    runner.SetAnimator(&second);
    runner.MoveBackpackToLevelResources();
    // A marker value no runner write is expected to give: the 1 checked below must then come from
    // the filling that follows, not from an earlier one.
    second.SetFloat("Load", 0.5f);
    runner.AddToBackpack(&load);
    EXPECT_EQ(second.GetFloat("Load"), 1.0f);
    EXPECT_EQ(first.GetFloat("Load"), 1.0f) << "the animator replaced is left alone";

    // The name is dropped before the emptying, so Load must keep the 1 from the last filling.
    runner.SetAnimatorBackpackParameter("");
    runner.MoveBackpackToLevelResources();
    EXPECT_EQ(second.GetFloat("Load"), 1.0f) << "an unnamed parameter is not written";
}

// Covers re-entry: a listener to the stock event adds to the same backpack whose emptying caused
// that event.
TEST_F(WorkerRunnerTest, ValuesPutIntoTheBackpackWhileItIsEmptiedStayInIt) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    const std::vector<Tessel::ResourceValue> load{{&wood, 10}};
    // Three values for a backpack that held one, so it grows past its old size in the middle of
    // the emptying.
    const std::vector<Tessel::ResourceValue> extra{{&stone, 1}, {&stone, 2}, {&stone, 3}};
    Runner("Unit").AddToBackpack(&load);
    LevelTest::EventRecorder<Tessel::ResourceValueEvent> refill([&](const Tessel::ResourceValueEvent& e) {
        // Reacts to the wood event alone. The returned line is not used; the recorder serves only
        // as a hook into the emptying.
        if (e.Target()->Resource() == &wood) Runner("Unit").AddToBackpack(&extra);
        return std::string();
    });
    Runner("Unit").MoveBackpackToLevelResources();
    EXPECT_EQ(Stock(wood), 10.0f);
    // Only what was in the backpack when the emptying began reaches the stock; the stones wait for
    // the next one.
    EXPECT_EQ(Stock(stone), 0.0f);
    // Must hold before the third entry is read by index.
    ASSERT_EQ(Runner("Unit").Backpack().size(), 3u);
    EXPECT_EQ(Runner("Unit").Backpack()[2].Count(), 3.0f);
}

TEST_F(WorkerRunnerTest, ARunToAnUnreachableWorkpointCompletesAtTheNextUpdateWithoutMoving) {
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Unit", .x = 10, .kind = &builder, .restRunnerType = Tessel::RunnerStateType::Task});
        MakeTarget(scene, {.name = "Site", .x = 35});
        // Lies between the unit at 10 and the site at 35 and cuts the only way along the line.
        MakePoint(scene, "Blocker", 25, 1, "Untagged", true);
    });
    Tessel::TaskInQueue task(&job, &Object("Site"), &Object("Site"));
    // The task and the edges of its workpoint are given before the state change, since a runner
    // state of type Task takes its destination from the worker's task.
    Worker("Unit").StartTask(&task, &Work("Site").GetWorkpoint()->AffectedEdges());
    EconomyJournal journal;
    Object("Unit").SetState("Rest");
    driver.RunFrames(1);
    // The first frame only starts the run; completion comes one update later, although there is
    // nothing to walk.
    EXPECT_THAT(journal.With("Runner:"), ElementsAre("Runner:Unit:StartRunning"));
    driver.RunFrames(1);
    EXPECT_THAT(journal.With("Runner:"), ElementsAre("Runner:Unit:StartRunning", "Runner:Unit:CompleteRunning"));
    // StartTask() was called before the journal existed, so this line comes from the run: the task
    // counts as started even though the unit never reached the site.
    EXPECT_THAT(journal.With("Worker:"), ElementsAre("Worker:Unit:TaskStarted"));
    EXPECT_FLOAT_EQ(X("Unit"), 10.0f);
    Worker("Unit").ClearTask();
}

TEST_F(WorkerRunnerTest, ATaggedRunGoesToTheFirstReachablePlaceInListOrderNotTheNearest) {
    LoadEconomy([&](Engine::Scene& scene) {
        // The places are listed as 38, 2 and 24, with the unit at 20. The first is cut off by the
        // blocker at 34, so the second is chosen, although it is 18 away and the third only 4.
        MakePoint(scene, "Cut off", 38, 0.5f, "Home");
        MakePoint(scene, "Blocker", 34, 1, "Untagged", true);
        MakePoint(scene, "Far", 2, 0.5f, "Home");
        MakePoint(scene, "Near", 24, 0.5f, "Home");
        MakeUnit(scene, {.name = "Unit",
                         .x = 20,
                         .kind = &builder,
                         .restRunnerType = Tessel::RunnerStateType::TaggedWaypoint,
                         .restWaypointTag = "Home"});
        MakeUnit(scene, {.name = "Lost",
                         .x = 20,
                         .kind = &builder,
                         .restRunnerType = Tessel::RunnerStateType::TaggedWaypoint,
                         .restWaypointTag = "Nowhere"});
    });
    EconomyJournal journal;
    Object("Unit").SetState("Rest");
    Object("Lost").SetState("Rest");
    driver.RunSeconds(3.0);
    // With no place of its tag the runner reports that at once and never starts, so its line comes
    // between the start and the end of the other unit's run.
    EXPECT_THAT(journal.With("Runner:"), ElementsAre("Runner:Unit:StartRunning", "Runner:Lost:TargetWaypointNotFound",
                                                     "Runner:Unit:CompleteRunning"));
    // The run ends at the edge of the place, not at its centre: 2 plus its radius of 0.5.
    EXPECT_NEAR(X("Unit"), 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(X("Lost"), 20.0f);
}

TEST_F(WorkerRunnerTest, UnsupportedRunnerSetupsAreReported) {
    // Has to exist before the scene is loaded, because both reports are logged during the load.
    Engine::LogCapture log;
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Wanderer", .kind = &builder, .runnerType = Tessel::RunnerStateType::Random});
        Tessel::LevelObject& stuck = MakeUnit(scene, {.name = "Stuck", .kind = &builder});
        // Cleared inside the setup callback, so the runner comes into the loaded level without a
        // speed.
        stuck.GetGameObject().GetComponent<Tessel::RunnerComponent>()->SetSpeedParameters({});
    });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Random: Wanderer"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "RunnerComponent without speed parameters: Stuck"));
}

// The event itself is long past when the handler starts, so the handler can only judge by whether
// the worker holds a task now.
TEST_F(WorkerRunnerTest, TheWorkerTriggerCatchesATaskChangeMadeBeforeItStartedOnceAtTheEndOfTheFrame) {
    struct Case {
        Tessel::WorkerComponentEventType type;
        bool withTask;
        std::int32_t expected;
    };
    // A held task counts as received and a missing one as cancelled. Completion is not concluded
    // from either: the last case holds a task and still counts 0.
    const std::vector<Case> cases{{Tessel::WorkerComponentEventType::TaskRecieved, true, 1},
                                  {Tessel::WorkerComponentEventType::TaskRecieved, false, 0},
                                  {Tessel::WorkerComponentEventType::TaskCancelled, false, 1},
                                  {Tessel::WorkerComponentEventType::TaskComplete, true, 0}};
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    Tessel::TaskInQueue task(&job, &Object("Unit"), &Object("Unit"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Puts each case on the same footing. It happens before the trigger is made, so the
        // clearing itself is not counted.
        Worker("Unit").ClearTask();
        if (c.withTask) Worker("Unit").StartTask(&task, nullptr);
        Tessel::WorkerComponentTrigger trigger;
        trigger.SetEventType(c.type);
        // One more than a case can reach, so the trigger is not fulfilled by the first hit and a
        // second count would be seen.
        trigger.SetNeededCount(2);
        trigger.SetTargetType(Tessel::TriggerWithLevelObjectType::TriggerOwner);
        const std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler(Object("Unit"));
        handler->Start();
        // Start() does not count at once; the check is put off until the frame runs.
        EXPECT_EQ(handler->CurrentCount(), 0);
        // Two frames instead of one: a check repeated in every frame would count 2.
        driver.RunFrames(2);
        EXPECT_EQ(handler->CurrentCount(), c.expected);
        // The handler is stopped while its trigger and the worker's task still exist.
        handler->Stop();
    }
    Worker("Unit").ClearTask();
}

TEST_F(WorkerRunnerTest, TheWorkerTriggerCountsOnlyEventsOfItsTasks) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Unit", .kind = &builder}); });
    Tessel::TaskInQueue listed(&job, &Object("Unit"), &Object("Unit"));
    Tessel::TaskInQueue unlisted(&other, &Object("Unit"), &Object("Unit"));
    Tessel::WorkerComponentTrigger trigger;
    trigger.SetEventType(Tessel::WorkerComponentEventType::TaskComplete);
    // Out of reach for the two completions below, so the handler goes on counting to the end.
    trigger.SetNeededCount(5);
    trigger.SetPossibleTasks({Engine::Ref<Tessel::Task>(&job)});
    const std::unique_ptr<Tessel::ITriggerHandler> handler = trigger.GetHandler();
    handler->Start();
    Worker("Unit").StartTask(&unlisted, nullptr);
    Worker("Unit").CompleteTask();
    Worker("Unit").StartTask(&listed, nullptr);
    Worker("Unit").CompleteTask();
    // Both tasks were completed, but only Job is on the list. The two starts do not count either,
    // as the trigger waits for completions.
    EXPECT_EQ(handler->CurrentCount(), 1);
}

// Adds a units base to the worker scenes, and a way to send runner events by hand so that arrivals
// and departures can be tested without any walking.
class UnitsBaseTest : public WorkerRunnerTest {
protected:
    // A base at x = 10 with a road point of radius 2, in state Home.
    static void MakeBase(Engine::Scene& scene) {
        Engine::GameObject& object = Engine::GameObject::Create("Base", scene);
        object.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        auto& levelObject = object.AddComponent<Tessel::LevelObject>();
        levelObject.SetStates({Tessel::LevelObjectState("Home")});
        levelObject.SetInitialStateName("Home");
        // A radius of 2 around x = 10 makes the base reach from 8 to 12.
        object.AddComponent<Tessel::NavGraphPoint>()._radius = 2.0f;
        auto& base = object.AddComponent<Tessel::UnitsBaseComponent>();
        Tessel::UnitsBaseComponentState state;
        state.SetStatesList(Tessel::LevelObjectStatesList({"Home"}));
        state.SetStateType(Tessel::UnitsBaseStateType::Idle);
        base.SetComponentStates({state});
    }
    static Tessel::UnitsBaseComponent& Base() {
        return *Object("Base").GetGameObject().GetComponent<Tessel::UnitsBaseComponent>();
    }
    // Sends only the event; the runner neither moves nor changes state. The base therefore sees a
    // start or a stop while the unit's position stays as it was placed.
    static void Announce(const std::string& unit, Tessel::RunnerComponentEventType type) {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::RunnerComponentEvent(type, Engine::Ref<Tessel::RunnerComponent>(&Runner(unit))));
    }
};

TEST_F(UnitsBaseTest, IdleRunnersOnTheBasePointArriveAndLeaveWhenTheyStartRunning) {
    LoadEconomy([&](Engine::Scene& scene) {
        // At 11 the unit is 1 from the centre and so on the base; the other, at 30, is far
        // outside.
        MakeUnit(scene, {.name = "Home", .x = 11, .kind = &builder, .tags = {"Worker", "Strong"}});
        MakeUnit(scene, {.name = "Away", .x = 30, .kind = &builder, .tags = {"Worker"}});
        MakeBase(scene);
    });
    // Idle units already standing on the base are counted once a frame has run.
    driver.RunFrames(1);
    EXPECT_EQ(Base().GetUnitsOnBaseCount(), 1);
    EXPECT_TRUE(Base().IsOnBase(Runner("Home")));
    const Tessel::TagCollection strong{"Strong"};
    const Tessel::TagCollection worker{"Worker", "Weak"};
    EXPECT_EQ(Base().GetUnitsOnBaseCount(&strong), 1);
    // The unit has Worker but not Weak, and one matching tag is not enough.
    EXPECT_EQ(Base().GetUnitsOnBaseCount(&worker), 0) << "all of the tags";

    // Created after the first arrival, so that one is not among the recorded lines.
    LevelTest::EventRecorder<Tessel::UnitsBaseComponentEvent> events(
        [](const Tessel::UnitsBaseComponentEvent& e) { return std::to_string(static_cast<int>(e.EventSubtype())); });
    Tessel::UnitsBaseComponentTrigger none;
    none.SetUnitsCount(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::Equal, 0));
    none.SetNeededCount(10);
    Tessel::UnitsBaseComponentTrigger some;
    some.SetUnitsCount(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, 1));
    some.SetNeededCount(10);
    std::vector<std::unique_ptr<Tessel::ITriggerHandler>> handlers;
    for (auto* trigger : {&none, &some}) {
        for (auto type :
             {Tessel::UnitsBaseComponentEventType::UnitArrived, Tessel::UnitsBaseComponentEventType::UnitLeft}) {
            // The same trigger is changed and asked for a second handler. The counts below hold
            // only if each handler keeps the event type that was set when it was made.
            trigger->SetEventType(type);
            handlers.push_back(trigger->GetHandler());
            handlers.back()->Start();
        }
    }
    Announce("Away", Tessel::RunnerComponentEventType::StartRunning);  // not on the base: nothing
    Announce("Home", Tessel::RunnerComponentEventType::StartRunning);
    // The unit has already left, so a repeated start sends no second departure.
    Announce("Home", Tessel::RunnerComponentEventType::StartRunning);
    Announce("Away", Tessel::RunnerComponentEventType::Idle);  // idle far from the base: nothing
    Announce("Home", Tessel::RunnerComponentEventType::Idle);
    // 2 is the departure and 1 the arrival; the other three announcements send nothing.
    EXPECT_THAT(events.lines, ElementsAre("2", "1"));
    // none/arrived, none/left, some/arrived, some/left
    EXPECT_EQ(handlers[0]->CurrentCount(), 0);
    // The number of units is compared after the change: the departure leaves 0, which suits "equal
    // 0" but not "at least 1", and the arrival brings it back to 1, where it is the other way
    // round.
    EXPECT_EQ(handlers[1]->CurrentCount(), 1);
    EXPECT_EQ(handlers[2]->CurrentCount(), 1);
    EXPECT_EQ(handlers[3]->CurrentCount(), 0);
}

TEST_F(UnitsBaseTest, ADestroyedRunnerIsNoLongerCounted) {
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Home", .x = 10, .kind = &builder});
        MakeBase(scene);
    });
    driver.RunFrames(1);
    // Makes sure the unit was counted at all; otherwise the 0 at the end would prove nothing.
    ASSERT_EQ(Base().GetUnitsOnBaseCount(), 1);
    // No StartRunning is announced for the destroyed unit, so the base has to drop it without a
    // departure by running.
    Engine::Destroy(Object("Home").GetGameObject());
    driver.RunFrames(1);
    EXPECT_EQ(Base().GetUnitsOnBaseCount(), 0);
}

}  // namespace
}  // namespace EconomyTest
