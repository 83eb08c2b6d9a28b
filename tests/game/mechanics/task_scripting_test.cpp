// Tests of the scripting pieces that work with the economy: AssignTask ordering through the task manager inside
// the completion of another task, WorkTrigger, SwitcherComponent and the CancelTask zone.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/worker_component.h"
#include "game/mechanics/cancel_task.h"
#include "game/mechanics/scripting_test_fixture.h"

namespace ScriptingTest {
namespace {

using ::testing::ElementsAre;

// Records "<event>:<task>@<target>" for every task event and "<kind>=<count>" for every stock change.
class TaskJournal : public Tessel::ListenerOwner {
public:
    TaskJournal() {
        auto* hub = Tessel::EventManager::Instance();
        hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &kTaskKey, [this](const Tessel::TaskInQueueEvent& e) {
            const Tessel::TaskInQueue* task = e.Target();
            const Tessel::Task* asset = task != nullptr ? task->Task() : nullptr;
            const Tessel::LevelObject* target = task != nullptr ? task->Target() : nullptr;
            lines.push_back(std::string(VeloraEnumMembers(e.EventSubtype()).NameOf(e.EventSubtype())) + ":" +
                            (asset != nullptr ? asset->Name() : "?") + "@" +
                            (target != nullptr ? target->GetGameObject().Name() : "?"));
        });
        hub->AddEventListener<Tessel::ResourceValueEvent>(
            this, &kStockKey, [this](const Tessel::ResourceValueEvent& e) {
                if (e.EventSubtype() != Tessel::ResourceValueEventType::ResourceValueChanged || e.Target() == nullptr)
                    return;
                const Tessel::Resource* kind = e.Target()->Resource();
                if (kind == nullptr || kind->Name() == "Hauler") return;
                lines.push_back(kind->Name() + "=" + std::to_string(static_cast<int>(e.Target()->Count())));
            });
    }
    ~TaskJournal() {
        if (auto* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &kTaskKey);
            hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &kStockKey);
        }
    }
    TaskJournal(const TaskJournal&) = delete;
    TaskJournal& operator=(const TaskJournal&) = delete;

    std::vector<std::string> lines;

private:
    static constexpr char kTaskKey = 0;
    static constexpr char kStockKey = 0;
};

class TaskScriptingTest : public ScriptingFixture {
protected:
    void SetUp() override {
        ScriptingFixture::SetUp();
        LoadScene("Warehouse");
        driver.RunFrames(2);
    }
    void Order(const std::string& object, const std::string& task) {
        Tessel::TaskManager::Instance()->AddTask(&Object(object), &Asset<Tessel::Task>(task));
    }
    static bool AtHome(const std::string& unit) {
        const auto* worker = Get(unit).GetComponent<Tessel::WorkerComponent>();
        return StateOf(unit) == "Idle" && worker != nullptr && worker->IsFree();
    }
};

TEST_F(TaskScriptingTest, AssignTaskOrdersTheNextTaskWhileTheFirstCompletesAndTheManagerSeesItThrough) {
    TaskJournal journal;
    StateJournal states;
    Order("Warehouse", "tasks/raise");
    ASSERT_TRUE(driver.RunUntil([] { return StateOf("Warehouse") == "Stocked" && AtHome("Ann"); }, 1200));
    EXPECT_THAT(journal.lines,
                ElementsAre("TaskQueued:raise@Warehouse", "Wood=5",
                            // the first progress of the work gives the work trigger's wood, once
                            "TaskStarted:raise@Warehouse", "Wood=6",
                            // the raise completes; the work's completion moves the warehouse to Built, which orders
                            // the shelving at once (queued and paid); the manager hands it out at the end of the frame
                            "TaskComplete:raise@Warehouse", "TaskQueued:stock@Warehouse", "Coins=16",
                            "TaskStarted:stock@Warehouse", "TaskComplete:stock@Warehouse"));
    EXPECT_THAT(states.Of("Warehouse"), ::testing::SizeIs(2));
    EXPECT_EQ(StateOf("Sign"), "Open") << "the shelving completed on the warehouse, whose switcher names it";
    EXPECT_TRUE(Tessel::TaskManager::Instance()->TasksQueue().empty());
}

TEST_F(TaskScriptingTest, AssignTaskOrdersNothingTheManagerRefuses) {
    // Not enough coins for the shelving: the manager refuses the order and the building waits in Built.
    Tessel::Level::Instance()->ModifyResourceCount(&Asset<Tessel::Resource>("resources/coins"), -18.0f);
    Order("Warehouse", "tasks/raise");
    ASSERT_TRUE(driver.RunUntil([] { return StateOf("Warehouse") == "Built" && AtHome("Ann"); }, 1200));
    driver.RunSeconds(2.0);
    EXPECT_EQ(StateOf("Warehouse"), "Built");
    EXPECT_TRUE(Tessel::TaskManager::Instance()->TasksQueue().empty());
    EXPECT_EQ(Stock("resources/coins"), 2.0f);
}

TEST_F(TaskScriptingTest, ACancelZoneCallsOffTheWorkOfAWalkerAndStartlesIt) {
    Get("Ford").SetActive(true);
    driver.RunFrames(1);
    TaskJournal journal;
    StateJournal states;
    Order("Hut", "tasks/raise");
    ASSERT_TRUE(driver.RunUntil([] { return StateOf("Ann") == "Canceled"; }, 600));
    EXPECT_THAT(journal.lines, ElementsAre("TaskQueued:raise@Hut", "Wood=5", "TaskCancelled:raise@Hut", "Wood=10"));
    ASSERT_TRUE(driver.RunUntil([] { return AtHome("Ann"); }, 1200));
    // The cancel's own transition turns her home, the zone startles her for 0.6 s, then she goes home: crossing
    // the zone on the way back (in RunToBase) changes nothing.
    EXPECT_THAT(states.Of("Ann"), ElementsAre("Ann=ToTask@0.1", "Ann=RunToBase@2.7", "Ann=Canceled@2.7",
                                              "Ann=RunToBase@3.3", ::testing::StartsWith("Ann=Idle@")));
    EXPECT_EQ(StateOf("Hut"), "Broken");
}

TEST_F(TaskScriptingTest, ACancelZoneInItsFinalStateSwitchesItselfOffAndLetsWorkersPass) {
    Get("Ford").SetActive(true);
    driver.RunFrames(1);
    Object("Ford").SetState("Final");
    Order("Hut", "tasks/raise");
    ASSERT_TRUE(driver.RunUntil([] { return StateOf("Hut") == "Fixed" || StateOf("Ann") == "Canceled"; }, 1200));
    EXPECT_EQ(StateOf("Hut"), "Fixed");
    EXPECT_FALSE(Get("Ford").GetComponent<Velora::CancelTask>()->IsActive());
}

}  // namespace
}  // namespace ScriptingTest
