// The order path on the fixture level: refusals and their order, queuing, the unreachable-order allowance.
#include "game/level/level_orders.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/levelobject/level_object.h"
#include "tests/game/play/play_test_support.h"

namespace {

using Velora::LevelOrders;
using Velora::OrderRefusal;

// Places orders by name on a started fixture level and checks the refusal reason, the task
// manager's queue and the number of unreachable orders outstanding. SetUp loads the session, runs
// it until the level has started and then takes the LevelOrders instance; the helpers look names
// up in that session and hand the results to it. Accepted orders stay in the queue and may hold
// one of three unreachable places, so the sequence of calls within a test matters. A place is
// given back when its order is cancelled or completed, or when its target comes within reach.
class LevelOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = PlayTest::LoadFixture();
        // Needed before any order is placed, because an order before the start is refused with
        // LevelNotStarted whatever else is true of it. A fatal failure here keeps the test body
        // from running.
        ASSERT_TRUE(session->RunUntilStarted(5.0));
        orders = LevelOrders::Instance();
        ASSERT_NE(orders, nullptr);
    }

    // ASSERT_NE cannot be used in a function that returns a value, so a failed lookup is recorded
    // with its error text. Callers must pass names that exist in the session at that moment; a
    // test expecting an object to be gone asks the session directly.
    Tessel::LevelObject& Object(const std::string& name) {
        const Velora::PlaySession::Lookup lookup = session->FindLevelObject(name);
        EXPECT_NE(lookup.levelObject, nullptr) << lookup.error;
        return *lookup.levelObject;
    }
    // Finds the task by name in the session, whether or not a given object offers it. The refusal
    // table needs this to order Task_ChopLog on the rubble.
    const Tessel::Task& Task(const std::string& name) {
        const Tessel::Task* task = session->FindTask(name);
        EXPECT_NE(task, nullptr) << name;
        return *task;
    }
    Velora::OrderResult Order(const std::string& object, const std::string& task) {
        return orders->Order(Object(object), Task(task));
    }
    // Reads the task manager's own queue, so a test can compare it with what LevelOrders reported.
    static std::size_t QueueSize() { return Tessel::TaskManager::Instance()->TasksQueue().size(); }

    // Declared before the session, so it is constructed first and destroyed last, and spans the
    // loading and teardown of the level.
    PlayTest::NoErrorsLogged noErrors;
    std::unique_ptr<Velora::PlaySession> session;
    // Not owned; set in SetUp once the level has started.
    LevelOrders* orders = nullptr;
};

// Does not use the LevelOrdersTest fixture, whose SetUp would already have run the level to its
// start.
TEST(LevelOrdersBeforeStart, PressesBeforeTheLevelHasStartedAreRefused) {
    PlayTest::NoErrorsLogged noErrors;
    auto session = PlayTest::LoadFixture();
    ASSERT_FALSE(session->LevelStarted());
    Tessel::LevelObject* rubble = session->FindLevelObject("Rubble").levelObject;
    ASSERT_NE(rubble, nullptr);
    // The same pair is accepted once the level has started, so the missing start is what refuses
    // it here.
    const Velora::OrderResult result = LevelOrders::Instance()->Order(*rubble, *session->FindTask("Task_ClearRubble"));
    EXPECT_EQ(result.refusal, OrderRefusal::LevelNotStarted);
    EXPECT_TRUE(Tessel::TaskManager::Instance()->TasksQueue().empty());
}

TEST_F(LevelOrdersTest, RefusalsNameTheFirstCheckThatFails) {
    struct Case {
        const char* object;
        const char* task;
        OrderRefusal refusal;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        // The rubble offers clearing only.
        {"Rubble", "Task_ChopLog", OrderRefusal::TaskNotOffered, {}},
        // The shed stands in the "Light" area; it would be affordable and reachable.
        {"Dark shed", "Task_OpenCrate", OrderRefusal::ObjectInDark, {}},
        {"Gate", "Task_OpenGate", OrderRefusal::TaskRestricted, {}},
        // Every missing kind, in cost order; the worker cost is met.
        {"Tower", "Task_BuildTower", OrderRefusal::NotAffordable, {"Wood", "Stone"}},
        {"Hut", "Task_BuildHut", OrderRefusal::NotAffordable, {"Wood"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " / " + c.task);
        // The rows share one session. This works because a refused order queues nothing, which is
        // checked per row and again on the queue after the loop.
        const Velora::OrderResult result = Order(c.object, c.task);
        EXPECT_EQ(result.refusal, c.refusal) << Velora::OrderRefusalName(result.refusal);
        std::vector<std::string> missing;
        for (const Tessel::Resource* resource : result.missingResources) missing.push_back(resource->Name());
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(result.queued, nullptr);
    }
    EXPECT_EQ(QueueSize(), 0u);
}

TEST_F(LevelOrdersTest, AnAcceptedOrderIsQueuedOnceAndASecondIsNotQueued) {
    const Velora::OrderResult first = Order("Rubble", "Task_ClearRubble");
    ASSERT_TRUE(first.Accepted()) << Velora::OrderRefusalName(first.refusal);
    ASSERT_NE(first.queued, nullptr);
    EXPECT_FALSE(first.unreachable);
    ASSERT_EQ(QueueSize(), 1u);
    // The result must hold the very entry that sits in the queue, since later tests cancel orders
    // through that pointer.
    EXPECT_EQ(Tessel::TaskManager::Instance()->TasksQueue().front(), first.queued);
    EXPECT_EQ(first.queued->Initiator(), &Object("Rubble"));

    EXPECT_EQ(Order("Rubble", "Task_ClearRubble").refusal, OrderRefusal::NotQueued);
    EXPECT_EQ(QueueSize(), 1u);
}

TEST_F(LevelOrdersTest, TheTutorialGateAllowsOnlyItsTasksWhileItIsOn) {
    LevelOrders::TutorialGate gate;
    gate.isOn = true;
    // The gate stores references to mutable tasks while the helper returns a const one; the cast
    // only bridges the types and nothing is changed through it.
    gate.allowedTasks = {Engine::Ref<Tessel::Task>(const_cast<Tessel::Task*>(&Task("Task_ChopLog")))};
    orders->SetTutorialGate(gate);
    EXPECT_EQ(Order("Rubble", "Task_ClearRubble").refusal, OrderRefusal::TutorialRestricted);
    // The gate comes before reachability, restriction and payment.
    EXPECT_EQ(Order("Tower", "Task_BuildTower").refusal, OrderRefusal::TutorialRestricted);
    // With the gate off, the tower gives NotAffordable and this gate TaskRestricted, as the
    // refusal table shows, so the tutorial check must run ahead of both.
    EXPECT_EQ(Order("Gate", "Task_OpenGate").refusal, OrderRefusal::TutorialRestricted);
    EXPECT_TRUE(Order("Log", "Task_ChopLog").Accepted());

    gate.isOn = false;
    orders->SetTutorialGate(gate);
    EXPECT_TRUE(Order("Rubble", "Task_ClearRubble").Accepted());
    // On, but with no task listed: nothing is restricted.
    orders->SetTutorialGate({true, {}});
    // The tower reaches the payment check again, which shows that an empty list lets orders
    // through even while the gate is on.
    EXPECT_EQ(Order("Tower", "Task_BuildTower").refusal, OrderRefusal::NotAffordable);
}

TEST_F(LevelOrdersTest, ThreeUnreachableOrdersMayBeOutstandingAtOnce) {
    for (const char* object : {"Far crate", "Far log", "Far rubble"}) {
        SCOPED_TRACE(object);
        const Tessel::LevelObject& levelObject = Object(object);
        EXPECT_FALSE(orders->IsReachable(levelObject));
        // Takes the first task the object's current state offers, so the loop needs no table
        // pairing objects with tasks.
        const std::string task = Object(object).CurrentState()->Tasks().front()->Name();
        const Velora::OrderResult result = Order(object, task);
        EXPECT_TRUE(result.Accepted()) << Velora::OrderRefusalName(result.refusal);
        EXPECT_TRUE(result.unreachable);
    }
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 3);
    // The fourth is refused.
    EXPECT_EQ(Order("Far shed", "Task_OpenCrate").refusal, OrderRefusal::NoPath);
    EXPECT_EQ(QueueSize(), 3u);
    // Reachable work is not limited.
    EXPECT_TRUE(Order("Rubble", "Task_ClearRubble").Accepted());

    // Cancelling one of the three frees a place.
    const std::shared_ptr<Tessel::TaskInQueue> crate = Tessel::TaskManager::Instance()->TasksQueue().front();
    // Confirms that the front entry is the first order placed, so the cancellation below releases
    // an unreachable order and not the reachable one on the rubble.
    ASSERT_EQ(crate->Initiator(), &Object("Far crate"));
    Tessel::TaskManager::Instance()->CancelTask(crate.get());
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 2);
    EXPECT_TRUE(Order("Far shed", "Task_OpenCrate").Accepted());
    // The shed took the freed place, bringing the count from 2 back to 3. The crate's order is no
    // longer queued, so it is refused with NoPath and not with NotQueued.
    EXPECT_EQ(Order("Far crate", "Task_OpenCrate").refusal, OrderRefusal::NoPath);
}

TEST_F(LevelOrdersTest, OrdersOfOneTaskOnTwoObjectsCountTwiceAndAreReleasedOneByOne) {
    const Velora::OrderResult crate = Order("Far crate", "Task_OpenCrate");
    // Uses the same task as the crate, so a count kept per task would see one order here where two
    // are expected.
    const Velora::OrderResult shed = Order("Far shed", "Task_OpenCrate");
    ASSERT_TRUE(crate.Accepted());
    ASSERT_TRUE(shed.Accepted());
    // An order the task manager ignores (queued already) is no new order and does not count.
    EXPECT_EQ(Order("Far crate", "Task_OpenCrate").refusal, OrderRefusal::NotQueued);
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 2);
    Tessel::TaskManager::Instance()->CancelTask(crate.queued.get());
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 1);
    Tessel::TaskManager::Instance()->CancelTask(shed.queued.get());
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 0);
    // Nothing is left counting: three new unreachable orders fit again.
    EXPECT_TRUE(Order("Far crate", "Task_OpenCrate").Accepted());
    EXPECT_TRUE(Order("Far shed", "Task_OpenCrate").Accepted());
    EXPECT_TRUE(Order("Far log", "Task_ChopLog").Accepted());
    EXPECT_EQ(Order("Far rubble", "Task_ClearRubble").refusal, OrderRefusal::NoPath);
}

TEST_F(LevelOrdersTest, UnreachableOrdersEndWhenTheRoadOpensOrTheyComplete) {
    ASSERT_TRUE(Order("Far crate", "Task_OpenCrate").Accepted());
    ASSERT_TRUE(Order("Far log", "Task_ChopLog").Accepted());
    ASSERT_TRUE(Order("Far rubble", "Task_ClearRubble").Accepted());
    // Accepted although three unreachable orders are outstanding, because the boulder itself can
    // be reached.
    ASSERT_TRUE(Order("Boulder", "Task_MoveBoulder").Accepted());
    // Two workers: the boulder waits for one of them. Once it is rolled away the objects behind it can be
    // reached, and orders whose workpoint is still free no longer count, though none of them has completed.
    for (int frame = 0; frame < 60 * 120 && session->FindLevelObject("Boulder").levelObject != nullptr; ++frame) {
        session->Step();
    }
    ASSERT_EQ(session->FindLevelObject("Boulder").levelObject, nullptr);
    // The boulder's own order has left the queue and the three far ones remain.
    EXPECT_EQ(QueueSize(), 3u);
    // No exact number is expected, because it depends on whether a worker has already taken up one
    // of the far orders by this frame.
    EXPECT_LT(orders->OutstandingUnreachableOrders(), 3);
    // One being worked occupies its only workpoint; it counts until its work completes.
    for (int frame = 0; frame < 60 * 120 && QueueSize() > 0; ++frame) session->Step();
    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_EQ(orders->OutstandingUnreachableOrders(), 0);
    // The far shed was never ordered in this test, so this shows that the road itself is open and
    // not merely that the queue is empty.
    EXPECT_TRUE(orders->IsReachable(Object("Far shed")));
}

}  // namespace
