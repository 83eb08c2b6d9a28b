// The progress bar: shown for queued work that takes long enough, for hovered work, filled and hidden by events.
#include <gtest/gtest.h>

#include "framework/core/event_manager.h"
#include "framework/economy/object_producer_component.h"
#include "framework/level/level_mouse_event.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

// Checks when the progress bar appears, what it shows and where it stands. Two routes lead to it:
// queuing a task whose work is long enough, and mouse events over an object whose work or producer
// is running. The placement tests take neither route and call Show directly. While a hovered
// object is shown, the fill is compared with the progress of that object's own component.
// Cancelling, completing, moving the pointer away or destroying the object hides the bar again.
class MarksWorkProgressTest : public MarksFixture {
protected:
    static bool Shown() { return Bar().GetGameObject().ActiveSelf(); }
    static float Fill() { return Bar().Bar()->FillAmount(); }
    static void Mouse(Tessel::LevelMouseEventType type, const std::string& object) {
        // Goes straight to the event manager, so neither a pointer position nor a collider plays a
        // part in these tests.
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::LevelMouseEvent(type, Engine::Ref<Tessel::IOnLevelMouseHandler>(&Object(object))));
    }
    static Tessel::WorkComponent& Work(const std::string& name) {
        return *Object(name).GetGameObject().GetComponent<Tessel::WorkComponent>();
    }
};

TEST_F(MarksWorkProgressTest, QueuedWorkGetsTheBarAfterTheFrameOfQueuingOnlyWhenItTakesASecondOrMore) {
    struct Case {
        float workTime;
        bool bar;
    };
    // The pair 0.99 and 1.0 pins the threshold: exactly one second already counts as long enough.
    for (const Case c : {Case{0.5f, false}, Case{0.99f, false}, Case{1.0f, true}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.workTime);
        // Every round loads a level of its own with a single hut, so one AddTask must leave
        // exactly one task in the queue.
        LoadLevel([&](Engine::Scene& scene) {
            MakeTarget(scene, {.name = "Hut", .x = 6.0f, .tasks = {&MakeTask("Task_Build")}, .workTime = c.workTime});
        });
        ASSERT_FALSE(Shown()) << "the bar hides itself when it starts";
        Manager().AddTask(&Object("Hut"), Object("Hut").CurrentState()->Tasks().front().Get());
        ASSERT_EQ(Manager().TasksQueue().size(), 1u);
        // AddTask alone does not show the bar; the single frame run next is what brings it up.
        EXPECT_FALSE(Shown());
        driver.RunFrames(1);
        EXPECT_EQ(Shown(), c.bar);
        if (c.bar) {
            EXPECT_EQ(Bar().CurrentLevelObject(), &Object("Hut"));
            // The task is queued but its work has made no progress, so the bar starts empty.
            EXPECT_FLOAT_EQ(Fill(), 0.0f);
            // A cancelled task takes the bar away.
            Manager().CancelTask(Manager().TasksQueue().front().get());
            EXPECT_FALSE(Shown());
            EXPECT_EQ(Bar().CurrentLevelObject(), nullptr);
        }
    }
}

TEST_F(MarksWorkProgressTest, HoveringRunningWorkShowsItsProgressUntilThePointerLeavesOrTheWorkCompletes) {
    LoadLevel([&](Engine::Scene& scene) {
        // Work that runs by itself from the state's start, 2 s long.
        MakeTarget(
            scene,
            {.name = "Mill", .x = 8.0f, .workTime = 2.0f, .rule = Tessel::WorkStateType::WorkStartsWithoutWorkers});
        // Its work record does not cover its state: the work component is not active.
        MakeTarget(scene, {.name = "Idle hut", .x = 12.0f, .initialState = "Done"});
    });
    // The mill must be running before the pointer arrives, or the hover below would prove nothing.
    ASSERT_TRUE(Work("Mill").Active());
    // Objects without running work show nothing; a MouseOut while hidden changes nothing.
    Mouse(Tessel::LevelMouseEventType::MouseOver, "Idle hut");
    EXPECT_FALSE(Shown());
    Mouse(Tessel::LevelMouseEventType::MouseOut, "Idle hut");
    EXPECT_FALSE(Shown());

    Mouse(Tessel::LevelMouseEventType::MouseOver, "Mill");
    ASSERT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Fill(), Work("Mill").WorkProgress());
    EXPECT_GT(Fill(), 0.0f);
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Fill(), Work("Mill").WorkProgress());
    // Half a second of 2 s is 0.25, and the work had already progressed before the hover, so the
    // fill must be strictly above that.
    EXPECT_GT(Fill(), 0.25f);
    // A MouseOver while shown does not move the bar to another object.
    Mouse(Tessel::LevelMouseEventType::MouseOver, "Idle hut");
    EXPECT_EQ(Bar().CurrentLevelObject(), &Object("Mill"));
    Mouse(Tessel::LevelMouseEventType::MouseOut, "Mill");
    EXPECT_FALSE(Shown());

    Mouse(Tessel::LevelMouseEventType::MouseOver, "Mill");
    ASSERT_TRUE(Shown());
    // The wait is bounded, so the check after it decides whether the bar really went.
    driver.RunUntil([] { return !Shown(); }, 200);
    EXPECT_FALSE(Shown()) << "the completed work hides the bar";
    // Progress near 1 shows that the bar went because the work was finished, not because the hover
    // was lost midway.
    EXPECT_GT(Work("Mill").WorkProgress(), 0.99f);
}

TEST_F(MarksWorkProgressTest, HoveringAProducerShowsItsCycleUntilTheProductIsOut) {
    // The crate is made before the level because the producer's record, filled in while the level
    // is built, points to it. It sits in the template scene, and the copies are what appear in
    // play.
    Engine::GameObject& crate = Engine::GameObject::Create("Crate", runtime.TemplateScene());
    auto& crateObject = crate.AddComponent<Tessel::LevelObject>();
    crateObject.SetStates({Tessel::LevelObjectState("Lying")});
    crateObject.SetInitialStateName("Lying");
    LoadLevel([&](Engine::Scene& scene) {
        // Without a work component on the workshop, the fill can only come from the producer.
        Tessel::LevelObject& workshop = MakeTarget(scene, {.name = "Workshop", .x = 14.0f, .withWork = false});
        Tessel::ObjectProducerComponentState record;
        record.SetStatesList(Tessel::LevelObjectStatesList({"Work"}));
        record.SetStateType(Tessel::BaseProducerComponentStateType::ContinuousProducingWithoutWaitGathering);
        record.SetTime(2.0f);
        record.SetPositions({{14.0f, 2.0f, 0.0f}});
        record.SetObjects({Tessel::ProducedObjectDescription(&crate, "Lying")});
        workshop.GetGameObject().AddComponent<Tessel::ObjectProducerComponent>().SetComponentStates({record});
    });
    const auto& producer = *Object("Workshop").GetGameObject().GetComponent<Tessel::ObjectProducerComponent>();
    ASSERT_TRUE(producer.Active());
    driver.RunFrames(1);
    Mouse(Tessel::LevelMouseEventType::MouseOver, "Workshop");
    ASSERT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Fill(), producer.Progress());
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Fill(), producer.Progress());
    EXPECT_GT(Fill(), 0.0f);
    driver.RunUntil([] { return !Shown(); }, 200);
    EXPECT_FALSE(Shown()) << "the finished product hides the bar";
    // Finding the copy ties the hiding of the bar to a crate that was really produced.
    EXPECT_NE(Engine::FindGameObject("Crate(Clone)"), nullptr);
}

TEST_F(MarksWorkProgressTest, TheBarStandsUnderTheWorkpointFollowsTheCameraAndKeepsClearOfTheTopEdge) {
    LoadLevel([&](Engine::Scene& scene) {
        // The offset puts the workpoint at x 18 + 1 = 19, so a bar placed by the object's own
        // position would miss the expected x.
        MakeTarget(scene, {.name = "Low hut", .x = 18.0f, .tasks = {&MakeTask("Task_Low")}, .workpointOffset = 1.0f});
        // Far above the view: the bar would leave the screen at the top.
        MakeTarget(scene, {.name = "High hut", .x = 22.0f, .y = 40.0f, .tasks = {&MakeTask("Task_High")}});
    });
    Bar().Show(Object("Low hut"));
    const Engine::Vec2 under = ScreenOf({19.0f, -0.4f, 0.0f});
    EXPECT_NEAR(PositionOf(Bar().GetGameObject()).x, under.x, 1e-2f);
    EXPECT_NEAR(PositionOf(Bar().GetGameObject()).y, under.y, 1e-2f);

    // Show is not called again after this move: one frame has to be enough for the bar to follow,
    // and the expected point is worked out anew with the moved camera.
    MainCamera().GetTransform().SetPosition({16.0f, 1.0f, -10.0f});
    driver.RunFrames(1);
    const Engine::Vec2 moved = ScreenOf({19.0f, -0.4f, 0.0f});
    EXPECT_NEAR(PositionOf(Bar().GetGameObject()).x, moved.x, 1e-2f);
    EXPECT_NEAR(PositionOf(Bar().GetGameObject()).y, moved.y, 1e-2f);

    Bar().Show(Object("High hut"));
    // The canvas is the 1280 × 720 screen; the bar is 24 high with its pivot in the middle.
    EXPECT_NEAR(Bar().GetTransform().LocalPosition().y, 360.0f - 12.0f - Velora::WorkProgressDrawer::kTopMargin, 1e-3f);
    // Only the height is limited. The x still follows the workpoint at 22, and 39.6 is its height
    // of 40 less the same 0.4 drop as above.
    EXPECT_NEAR(PositionOf(Bar().GetGameObject()).x, ScreenOf({22.0f, 39.6f, 0.0f}).x, 1e-2f);
}

TEST_F(MarksWorkProgressTest, TheBarLeavesObjectsWithoutWorkWhereItIsAndHidesWhenTheShownObjectGoes) {
    LoadLevel([&](Engine::Scene& scene) {
        MakeTarget(scene, {.name = "Hut", .x = 18.0f});
        MakeTarget(scene, {.name = "Statue", .x = 24.0f, .withWork = false});
        MakeTarget(scene, {.name = "Ghost", .x = 26.0f, .withWorkpoint = false});
    });
    Bar().Show(Object("Hut"));
    // Remembers where the hut put the bar; showing the two objects after it must leave the bar at
    // this point, even after a frame has run.
    const Engine::Vec2 placed = PositionOf(Bar().GetGameObject());
    for (const char* name : {"Statue", "Ghost"}) {
        SCOPED_TRACE(name);
        Bar().Show(Object(name));
        EXPECT_TRUE(Shown());
        driver.RunFrames(1);
        EXPECT_NEAR(PositionOf(Bar().GetGameObject()).x, placed.x, 1e-3f);
        EXPECT_NEAR(PositionOf(Bar().GetGameObject()).y, placed.y, 1e-3f);
    }
    // The ghost is the object shown last, so destroying it takes away what the bar refers to; two
    // frames are allowed for the bar to notice.
    Engine::Destroy(Object("Ghost").GetGameObject());
    driver.RunFrames(2);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace MarksTest
