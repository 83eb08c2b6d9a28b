// The task manager: ordering and paying, refunds, assignment of the nearest free worker, follow-ups, and units
// or targets that go away while a task is queued.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/level/level.h"

namespace EconomyTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the task manager on small levels where units and targets stand along one axis, so the
// nearest worker follows from the x values. A typical test makes kinds and tasks, loads the scene,
// orders with AddTask and runs frames, because free workers are assigned while frames run. Results
// are read from the queue, the stock, the workers' targets and the journal's lines. Where a
// journal is created decides what it holds: one made after the ordering shows only the events of
// the cancellation, completion or destruction that follows. Objects and workers are looked up by
// name after loading.
class TaskManagerTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Tessel::WorkerResource& chief = MakeWorkerKind("Chief");
    Tessel::Resource& wood = MakeResourceKind("Wood");

    // The substitution goes one way: a chief may fill a builder entry, but a builder does not fill
    // a chief entry. Tests that load only builders are not affected by it.
    TaskManagerTest() { chief.SetAlsoCanActAs({Engine::Ref<Tessel::WorkerResource>(&builder)}); }

    // The pointer is borrowed from the queue's smart pointer, so it should be fetched anew after a
    // task has left the queue. An index past the end throws from at() instead of reading beyond
    // the queue.
    Tessel::TaskInQueue* Queued(std::size_t index) { return Manager().TasksQueue().at(index).get(); }
};

// Ten wood are in stock and the task costs four, so ordering leaves 6 and cancelling brings back
// 10. The second order for the same object and task must neither queue nor pay again, otherwise
// the stock would read 2.
TEST_F(TaskManagerTest, OrderingQueuesThenPaysAndCancellingRefundsExactlyWhatWasPaid) {
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 4}, {&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 10);
    EconomyJournal journal;
    std::vector<std::string> seen;
    LevelTest::EventRecorder<Tessel::TaskInQueueEvent> recorder([&](const Tessel::TaskInQueueEvent& e) {
        // What listeners see while each event is delivered: queue length and stock.
        return std::to_string(static_cast<int>(e.EventSubtype())) + ":" +
               std::to_string(Manager().TasksQueue().size()) + ":" + std::to_string(static_cast<int>(Stock(wood)));
    });

    Manager().AddTask(&Object("Rubble"), &clear);
    Manager().AddTask(&Object("Rubble"), &clear);  // already queued for this object: ignored
    EXPECT_EQ(Manager().TasksQueue().size(), 1u);
    EXPECT_EQ(Stock(wood), 6.0f);
    EXPECT_EQ(Stock(builder), 1.0f) << "worker entries are never paid";

    Manager().CancelTask(Queued(0));
    // Cancelling null must do nothing: the expected lines below hold a single cancellation and a
    // single refund.
    Manager().CancelTask(nullptr);
    // Each line is subtype, queue length and stock at delivery. "0:1:10" shows the task already in
    // the queue but not yet paid for, and "2:0:6" shows it already out of the queue but not yet
    // refunded. Listeners that read the stock in these events depend on this order.
    EXPECT_THAT(recorder.lines, ElementsAre("0:1:10", "2:0:6"));
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskQueued:Clear", "Task:TaskCancelled:Clear"));
    EXPECT_THAT(journal.With("Stock:"), ElementsAre("Stock:Wood=6", "Stock:Wood=10"));
    EXPECT_EQ(Stock(builder), 1.0f);
}

// Far is registered first but stands 20 away from the target, while the twins stand 10 away.
// Distance therefore has to beat registration order, which only decides between TwinA and TwinB.
TEST_F(TaskManagerTest, AssignmentTakesTheCheapestPathAndTiesGoToTheWorkerRegisteredFirst) {
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Far", .x = 0, .kind = &builder});
        MakeUnit(scene, {.name = "TwinA", .x = 30, .kind = &builder});
        MakeUnit(scene, {.name = "TwinB", .x = 30, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    EXPECT_EQ(TaskTargetOf("TwinA"), "Rubble");
    EXPECT_EQ(TaskTargetOf("TwinB"), "-");
}

TEST_F(TaskManagerTest, EqualCostTieFollowsThePoolOrderAfterReRegistration) {
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "TwinA", .x = 30, .kind = &builder});
        MakeUnit(scene, {.name = "TwinB", .x = 30, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    // Entering another worker record re-registers TwinA at the end of the pool, behind TwinB.
    Object("TwinA").SetState("Rest");
    // This frame runs before the order is placed so that the pool has its new order when the
    // worker is chosen. The check on back() confirms that precondition; without it a wrong tie
    // result could not be told from a missing re-registration.
    driver.RunFrames(1);
    EXPECT_EQ(Manager().TaskWorkers().back(), &Worker("TwinA"));
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    EXPECT_EQ(TaskTargetOf("TwinB"), "Rubble");
    EXPECT_EQ(TaskTargetOf("TwinA"), "-");
}

// The chief stands on the target's position and the builder 20 away, so the substitute wins by
// distance alone. The builder stays idle, which is why builders still count as free while chiefs
// do not.
TEST_F(TaskManagerTest, AKindThatCanActAsTheNeededKindIsAssignedLikeIt) {
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    Tessel::Task& lead = MakeTask("Lead", {{&chief, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Builder", .x = 40, .kind = &builder});
        MakeUnit(scene, {.name = "Chief", .x = 20, .kind = &chief});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
        MakeTarget(scene, {.name = "Hall", .x = 40});
    });
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    EXPECT_EQ(TaskTargetOf("Chief"), "Rubble") << "the chief is nearer and stands in for a builder";
    EXPECT_FALSE(Manager().HasFreeWorkers(&chief));
    EXPECT_TRUE(Manager().HasFreeWorkers(&builder));

    // A builder cannot stand in for a chief: the order waits.
    Manager().AddTask(&Object("Hall"), &lead);
    // The only chief is busy, so even after two frames the order keeps its one unfilled entry in
    // WorkerCosts and the idle builder is left alone.
    driver.RunFrames(2);
    EXPECT_EQ(TaskTargetOf("Builder"), "-");
    EXPECT_EQ(Manager().TasksQueue().back()->WorkerCosts().size(), 1u);
}

// Assignment accepts substitutes but this query does not. A caller that gets false for builders
// may still see a builder entry filled by a chief.
TEST_F(TaskManagerTest, HasFreeWorkersAsksForExactlyThatKind) {
    LoadEconomy([&](Engine::Scene& scene) { MakeUnit(scene, {.name = "Chief", .x = 20, .kind = &chief}); });
    EXPECT_TRUE(Manager().HasFreeWorkers(&chief));
    EXPECT_FALSE(Manager().HasFreeWorkers(&builder)) << "kinds that can act as the kind do not count";
}

// WorkerCosts holds the entries still waiting for a worker. With two builders needed it goes from
// two to one to none over two frames, while Workers grows from none to two.
TEST_F(TaskManagerTest, ATaskGetsOneWorkerPerFrameAndAUnitCarryingResourcesIsNotFree) {
    Tessel::Task& build = MakeTask("Build", {{&builder, 2}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Loaded", .x = 20, .kind = &builder});
        MakeUnit(scene, {.name = "A", .x = 0, .kind = &builder});
        MakeUnit(scene, {.name = "B", .x = 40, .kind = &builder});
        MakeTarget(scene, {.name = "Site", .x = 20, .workpointOffsets = {-1.0f, 1.0f}});
    });
    const std::vector<Tessel::ResourceValue> load{{&wood, 3}};
    // Loaded stands at the site and would be the nearest choice. Its three wood make it not free,
    // so the assignment has to pass over it and take A and B, each 20 away.
    Runner("Loaded").AddToBackpack(&load);
    EXPECT_FALSE(Worker("Loaded").IsFree());

    Manager().AddTask(&Object("Site"), &build);
    driver.RunFrames(1);
    ASSERT_EQ(Queued(0)->Workers().size(), 1u);
    EXPECT_EQ(Queued(0)->WorkerCosts().size(), 1u);
    driver.RunFrames(1);
    ASSERT_EQ(Queued(0)->Workers().size(), 2u);
    EXPECT_THAT(Queued(0)->WorkerCosts(), IsEmpty());
    EXPECT_EQ(TaskTargetOf("Loaded"), "-");
    EXPECT_EQ(TaskTargetOf("A"), "Site");
    EXPECT_EQ(TaskTargetOf("B"), "Site");
    // Each took its own workpoint.
    std::vector<std::int32_t> occupants;
    for (Tessel::NavGraphPoint* point : Work("Site").Workpoints()) {
        occupants.push_back(point->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>()->WorkerId());
    }
    EXPECT_THAT(occupants, ::testing::UnorderedElementsAre(Worker("A").GetInstanceID(), Worker("B").GetInstanceID()));
}

// The six wood are spent completely on 1, 2 and 3. Refunding from the last order back to the first
// gives 3, then 3 + 2 = 5, then 5 + 1 = 6, so the stock lines confirm the same order as the task
// lines.
TEST_F(TaskManagerTest, CancelAllCancelsLastQueuedFirstAndRefundsWithoutTellingUnits) {
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 1}});
    Tessel::Task& build = MakeTask("Build", {{&wood, 2}, {&builder, 1}});
    Tessel::Task& paint = MakeTask("Paint", {{&wood, 3}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 6);
    Manager().AddTask(&Object("Rubble"), &clear);
    Manager().AddTask(&Object("Rubble"), &build);
    Manager().AddTask(&Object("Rubble"), &paint);
    driver.RunFrames(1);
    ASSERT_EQ(TaskTargetOf("Unit"), "Rubble");
    EconomyJournal journal;
    Manager().CancelAll();
    EXPECT_THAT(journal.With("Task:"),
                ElementsAre("Task:TaskCancelled:Paint", "Task:TaskCancelled:Build", "Task:TaskCancelled:Clear"));
    EXPECT_THAT(journal.With("Stock:"), ElementsAre("Stock:Wood=3", "Stock:Wood=5", "Stock:Wood=6"));
    // The bulk cancellation sends no worker events, unlike the loss of a single target, where the
    // unit is told. The unit therefore goes on holding Build after the call.
    EXPECT_THAT(journal.With("Worker:"), IsEmpty());
    EXPECT_EQ(Worker("Unit").CurrentTask()->Task(), &build) << "the unit still holds its task, safely";
}

// Completing a task does not queue its follow-up at once; that happens in the next frame. Two
// completions before that frame leave only the later follow-up, so FirstNext is dropped.
TEST_F(TaskManagerTest, OnlyTheFollowUpOfTheTaskCompletedLastInAFrameIsQueued) {
    Tessel::Task& firstNext = MakeTask("FirstNext", {});
    Tessel::Task& secondNext = MakeTask("SecondNext", {});
    Tessel::Task& first = MakeTask("First", {}, &firstNext);
    Tessel::Task& second = MakeTask("Second", {}, &secondNext);
    LoadEconomy([&](Engine::Scene& scene) {
        MakeTarget(scene, {.name = "A", .x = 10});
        MakeTarget(scene, {.name = "B", .x = 30});
    });
    Manager().AddTask(&Object("A"), &first);
    Manager().AddTask(&Object("B"), &second);
    EconomyJournal journal;
    Manager().CompleteTask(Queued(0));
    // The first completion has removed its task, so index 0 now names Second.
    Manager().CompleteTask(Queued(0));
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    driver.RunFrames(1);
    EXPECT_THAT(journal.With("Task:"),
                ElementsAre("Task:TaskComplete:First", "Task:TaskComplete:Second", "Task:TaskQueued:SecondNext"));
    ASSERT_EQ(Manager().TasksQueue().size(), 1u);
    // The follow-up starts from the object of the task that was completed, here B, and not from A.
    EXPECT_EQ(Queued(0)->Initiator(), &Object("B"));
}

// Build needs two builders and Tidy one. On completion both workers are told first, then the
// follow-up takes B, the first in the finished task's list, and A is left without a task.
TEST_F(TaskManagerTest, AFollowUpTakesTheWorkersItNeedsFromTheFinishedTaskInOrder) {
    Tessel::Task& tidy = MakeTask("Tidy", {{&builder, 1}});
    Tessel::Task& build = MakeTask("Build", {{&builder, 2}}, &tidy);
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "A", .x = 0, .kind = &builder});
        MakeUnit(scene, {.name = "B", .x = 40, .kind = &builder});
        MakeTarget(scene, {.name = "Site", .x = 20, .workpointOffsets = {-1.0f, 1.0f}});
    });
    // The list reverses the order in which the units are registered, so a result that followed the
    // pool order instead of the list would show up. Workers passed this way are assigned inside
    // AddTask, without a frame.
    const std::vector<Tessel::WorkerComponent*> both{&Worker("B"), &Worker("A")};
    Manager().AddTask(&Object("Site"), &build, &both);
    ASSERT_EQ(Queued(0)->Workers().size(), 2u) << "handed over at once, in list order";
    EXPECT_EQ(Queued(0)->Workers()[0].Get(), &Worker("B"));

    EconomyJournal journal;
    Manager().CompleteTask(Queued(0));
    driver.RunFrames(1);
    ASSERT_EQ(Manager().TasksQueue().size(), 1u);
    EXPECT_EQ(Queued(0)->Task(), &tidy);
    ASSERT_EQ(Queued(0)->Workers().size(), 1u);
    EXPECT_EQ(Queued(0)->Workers()[0].Get(), &Worker("B"));
    EXPECT_EQ(TaskTargetOf("A"), "-");
    EXPECT_THAT(journal.With("Worker:"),
                ElementsAre("Worker:B:TaskComplete", "Worker:A:TaskComplete", "Worker:B:TaskRecieved"));
}

// The loss of a worker must reopen its entry, otherwise the task would wait forever with nobody
// assigned and nothing left to fill.
TEST_F(TaskManagerTest, AWorkerDestroyedWhileAssignedHandsItsEntryBackToItsTask) {
    Tessel::Task& clear = MakeTask("Clear", {{&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Near", .x = 20, .kind = &builder});
        MakeUnit(scene, {.name = "Spare", .x = 0, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    ASSERT_EQ(TaskTargetOf("Near"), "Rubble");
    Engine::Destroy(Object("Near").GetGameObject());
    // Two frames leave room for the destruction to take effect and for Spare to be assigned
    // afterwards.
    driver.RunFrames(2);
    EXPECT_EQ(Engine::FindGameObject("Near"), nullptr);
    ASSERT_EQ(Queued(0)->Workers().size(), 1u);
    EXPECT_EQ(Queued(0)->Workers()[0].Get(), &Worker("Spare"));
    EXPECT_THAT(Queued(0)->WorkerCosts(), IsEmpty());
    // The workpoint must carry the id of Spare and not that of the destroyed unit. Two builders
    // were loaded, so a stock of 1 shows that the destroyed one no longer counts.
    auto* occupable = Work("Rubble").GetWorkpoint()->GetGameObject().GetComponent<Tessel::OccupableWorkpoint>();
    EXPECT_TRUE(occupable->IsOcupied());
    EXPECT_EQ(occupable->WorkerId(), Worker("Spare").GetInstanceID());
    EXPECT_EQ(Stock(builder), 1.0f);
}

// The order spends all five wood, so the final 5 can only come from the refund. The journal starts
// after the assignment and shows that the unit is told as well, which makes it free again.
TEST_F(TaskManagerTest, ATargetDestroyedWhileQueuedCancelsItsTaskWithARefund) {
    Tessel::Task& clear = MakeTask("Clear", {{&wood, 5}, {&builder, 1}});
    LoadEconomy([&](Engine::Scene& scene) {
        MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
        MakeTarget(scene, {.name = "Rubble", .x = 20});
    });
    Tessel::Level::Instance()->ModifyResourceCount(&wood, 5);
    Manager().AddTask(&Object("Rubble"), &clear);
    driver.RunFrames(1);
    EconomyJournal journal;
    Engine::Destroy(Object("Rubble").GetGameObject());
    driver.RunFrames(2);
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    EXPECT_THAT(journal.With("Task:"), ElementsAre("Task:TaskCancelled:Clear"));
    EXPECT_THAT(journal.With("Worker:"), ElementsAre("Worker:Unit:TaskCancelled"));
    EXPECT_EQ(Stock(wood), 5.0f);
    EXPECT_TRUE(Worker("Unit").IsFree());
}

// Both targets are refused before anything is queued or paid. The check matters because the task
// has a builder entry that could not be filled without a workpoint to send the worker to.
TEST_F(TaskManagerTest, TasksWhoseTargetCannotTakeWorkersAreRefusedWithAnError) {
    struct Case {
        const char* name;
        TargetSpec target;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no work component",
         {.name = "Statue", .x = 20, .withWork = false},
         "WorkComponent is null: task Clear on Statue"},
        {"no workpoint", {.name = "Statue", .x = 20, .workpointOffsets = {}}, "WorkComponent without workpoints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tessel::Task& clear = MakeTask("Clear", {{&wood, 1}, {&builder, 1}});
        LoadEconomy([&](Engine::Scene& scene) {
            MakeUnit(scene, {.name = "Unit", .x = 0, .kind = &builder});
            MakeTarget(scene, c.target);
        });
        // One wood is exactly the price, so the refusal cannot be put down to a lack of resources,
        // which would be ignored without this message.
        Tessel::Level::Instance()->ModifyResourceCount(&wood, 1);
        Engine::LogCapture log;
        Manager().AddTask(&Object("Statue"), &clear);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.message));
        EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
        EXPECT_EQ(Stock(wood), 1.0f);
    }
}

// Costly asks for 50 wood in a level that was given none, and Elsewhere looks for a tag that the
// only target was not given. The unfiltered journal must stay empty, so no task, stock or worker
// event may appear in it.
TEST_F(TaskManagerTest, UnavailableOrTargetlessOrdersAreIgnoredSilently) {
    Tessel::Task& costly = MakeTask("Costly", {{&wood, 50}});
    Tessel::Task& elsewhere = MakeTask("Elsewhere", {});
    elsewhere.SetTargetType(Tessel::TaskTargetType::LevelObjectWithTags);
    elsewhere.SetTargetTags(Tessel::TagCollection({"Nowhere"}));
    LoadEconomy([&](Engine::Scene& scene) { MakeTarget(scene, {.name = "Rubble", .x = 20}); });
    EconomyJournal journal;
    Manager().AddTask(&Object("Rubble"), &costly);
    Manager().AddTask(&Object("Rubble"), &elsewhere);
    EXPECT_THAT(Manager().TasksQueue(), IsEmpty());
    EXPECT_THAT(journal.lines, IsEmpty());
}

}  // namespace
}  // namespace EconomyTest
