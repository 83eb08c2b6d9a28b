// Check marks of queued tasks: their colour by reachability and payment, their life, their place.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/level/level.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

using Velora::TaskMarkDrawer;

// Builds a level with one obstacle and five targets, queues their tasks and checks the marks that
// appear for them. Each test loads the level, queues work by object name and asks the mark drawer
// for the mark that belongs to the queued task. The colour depends on reachability first and on
// payment second. A mark that is no longer needed goes back to a pool and may serve another task
// later. Loading has to come before queuing, because objects are found by name in the loaded
// level.
class MarksTaskMarkTest : public MarksFixture {
protected:
    void LoadMarkedLevel() {
        LoadLevel([this](Engine::Scene& scene) {
            Tessel::Resource& wood = MakeResource("Wood");
            Tessel::Task& build = MakeTask("Task_Build");
            Tessel::Task& dear = MakeTask("Task_Dear", {Tessel::TaskCost(&wood, 5)});
            // Splits the targets by x: 8 and 12 lie before the obstacle, while 26, 30 and 35 lie
            // behind it.
            MakePoint(scene, "Obstacle", 20.0f, true);
            MakeTarget(scene, {.name = "Near hut", .x = 8.0f, .tasks = {&build}});
            MakeTarget(scene, {.name = "Far hut", .x = 35.0f, .tasks = {&build}});
            // The first task cannot be paid for; the second, which is queued, costs nothing.
            MakeTarget(scene, {.name = "Far tower", .x = 30.0f, .tasks = {&dear, &build}});
            MakeTarget(scene, {.name = "Far shed", .x = 26.0f, .tasks = {&dear, &build}});
            MakeTarget(scene, {.name = "Statue", .x = 12.0f, .tasks = {&build}, .withWorkpoint = false});
        });
    }
    static std::shared_ptr<Tessel::TaskInQueue> Queue(const std::string& name) {
        Tessel::LevelObject& levelObject = Object(name);
        // Queues the last task of the current state, so the tower and the shed queue the free task
        // although their first one costs 5 wood.
        Manager().AddTask(&levelObject, levelObject.CurrentState()->Tasks().back().Get());
        for (const auto& task : Manager().TasksQueue()) {
            // Matches by initiator alone, so the object must not have an older task in the queue
            // when this is called.
            if (task->Initiator() == &levelObject) return task;
        }
        ADD_FAILURE() << name << " was not queued";
        return {};
    }
    static Engine::Color ColorOf(const std::shared_ptr<Tessel::TaskInQueue>& task) {
        Engine::GameObject* mark = Marks().MarkFor(task.get());
        EXPECT_NE(mark, nullptr);
        // ASSERT_NE needs a void function, so a missing mark is recorded as a failure and a
        // default colour stands in for reading through null.
        return mark != nullptr ? TaskMarkDrawer::MarkColor(*mark) : Engine::Color{};
    }
};

TEST_F(MarksTaskMarkTest, MarksAreWhiteWhenReachableGreyWhenOnlyPayableAndTurnWhiteWhenTheRoadOpens) {
    LoadMarkedLevel();
    const auto near = Queue("Near hut");
    const auto far = Queue("Far hut");
    const auto tower = Queue("Far tower");
    const auto statue = Queue("Statue");
    EXPECT_EQ(ColorOf(near), TaskMarkDrawer::kWhite);
    EXPECT_EQ(ColorOf(far), TaskMarkDrawer::kGrey);
    EXPECT_EQ(ColorOf(tower), kTemplateColor) << "neither reachable nor is the state's first task payable";
    EXPECT_EQ(Marks().MarkFor(statue.get()), nullptr) << "no workpoint, no mark";
    EXPECT_EQ(Marks().MarkCount(), 3u);

    // A state change elsewhere that opens nothing changes nothing.
    Object("Statue").SetState("Done");
    EXPECT_EQ(ColorOf(far), TaskMarkDrawer::kGrey);

    // The obstacle goes: every mark behind it turns white.
    Engine::FindGameObject("Obstacle")->SetActive(false);
    EXPECT_EQ(ColorOf(far), TaskMarkDrawer::kWhite);
    // Goes straight from the template colour to white: once the road is open, the first task's
    // cost no longer matters.
    EXPECT_EQ(ColorOf(tower), TaskMarkDrawer::kWhite);
}

TEST_F(MarksTaskMarkTest, AMarkLivesFromQueuingUntilTheWorkStartsCompletesOrIsCancelled) {
    LoadMarkedLevel();
    using Type = Tessel::TaskManagerEventType;
    for (const Type ending : {Type::TaskStarted, Type::TaskComplete, Type::TaskCancelled}) {
        SCOPED_TRACE(static_cast<int>(ending));
        const auto task = Queue("Near hut");
        Engine::GameObject* mark = Marks().MarkFor(task.get());
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->ActiveSelf());
        driver.RunFrames(3);
        ASSERT_EQ(Marks().MarkFor(task.get()), mark);
        if (ending == Type::TaskCancelled) {
            Manager().CancelTask(task.get());
        } else {
            // The ending is announced by hand, with no worker involved. The cancel after it takes
            // the task out of the queue before the next round queues the same hut.
            Tessel::EventManager::Instance()->DispatchEvent(Tessel::TaskInQueueEvent(ending, task.get()));
            Manager().CancelTask(task.get());
        }
        EXPECT_EQ(Marks().MarkFor(task.get()), nullptr);
        EXPECT_EQ(Marks().MarkCount(), 0u);
        EXPECT_FALSE(mark->ActiveSelf()) << "back in the pool";
    }
}

TEST_F(MarksTaskMarkTest, APooledMarkComesBackWithTheColourOfItsNewTask) {
    LoadMarkedLevel();
    const auto near = Queue("Near hut");
    Engine::GameObject* white = Marks().MarkFor(near.get());
    ASSERT_NE(white, nullptr);
    Manager().CancelTask(near.get());
    const auto shed = Queue("Far shed");
    // The shed is unreachable and its first task cannot be paid for, so the reused copy must lose
    // the white it had for the hut.
    ASSERT_EQ(Marks().MarkFor(shed.get()), white) << "the pool hands the same copy out again";
    EXPECT_EQ(ColorOf(shed), kTemplateColor);
}

TEST_F(MarksTaskMarkTest, AMarkStandsUnderTheWorkpointOnTheUiLayerAndTakesNoPointer) {
    LoadMarkedLevel();
    const auto near = Queue("Near hut");
    Engine::GameObject* mark = Marks().MarkFor(near.get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetComponent<Engine::Canvas>()->SortingLayerName(), "UI");
    EXPECT_FALSE(mark->GetComponent<Engine::UiImage>()->RaycastTarget());
    EXPECT_EQ(mark->GetTransform().Parent(), &Marks().GetTransform());
    // The hut stands at x 8 and y 0, so the mark is expected kMarkDrop world units below it,
    // converted to screen pixels.
    const Engine::Vec2 expected = ScreenOf({8.0f, -TaskMarkDrawer::kMarkDrop, 0.0f});
    EXPECT_NEAR(PositionOf(*mark).x, expected.x, 1e-2f);
    EXPECT_NEAR(PositionOf(*mark).y, expected.y, 1e-2f);
}

}  // namespace
}  // namespace MarksTest
