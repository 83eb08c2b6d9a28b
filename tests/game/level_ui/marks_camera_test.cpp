// Markers anchored to level points stay over them while the camera pans and zooms.
#include <gtest/gtest.h>

#include "engine/object/behaviour.h"
#include "framework/economy/task_in_queue.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

// Compares where markers stand on the canvas with where the main camera projects the level points
// they belong to. Both tests load the fixture's level, queue the hut's task so that a check mark
// exists, and run a few frames before measuring. They then move the camera, the mark, its drawer
// or the hut, run frames again and repeat the same comparison. The quest source defined here gives
// its object's own position and an offset, which the quest mark drawer turns into the mark's level
// point.
class CameraQuestObject : public Engine::Behaviour, public Velora::QuestMarkSource {
public:
    [[nodiscard]] Engine::Vec3 QuestMarkPosition() const override { return GetTransform().Position(); }
    // One unit up: the well at (22, 2) has its mark at the level point (22, 3).
    [[nodiscard]] Engine::Vec3 QuestMarkOffset() const override { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] bool IsQuestionMark() const override { return false; }
};

class MarksCameraTest : public MarksFixture {};

TEST_F(MarksCameraTest, DotsCheckMarksQuestMarksAndTheBarFollowAPanAndAZoom) {
    // The obstacle at x 20 stands between the base at x 0 and the far hut at x 30, which gives the
    // trail a blocked path to draw. The hut at x 16 lies on the near side.
    LoadLevel([this](Engine::Scene& scene) {
        MakePoint(scene, "Obstacle", 20.0f, true);
        MakeTarget(scene, {.name = "Hut", .x = 16.0f, .tasks = {&MakeTask("Task_Build")}});
        MakeTarget(scene, {.name = "Far hut", .x = 30.0f, .tasks = {&MakeTask("Task_Far")}});
    });
    Engine::GameObject& well = Engine::GameObject::Create("Well");
    well.GetTransform().SetPosition({22.0f, 2.0f, 0.0f});
    auto& quest = well.AddComponent<CameraQuestObject>();
    // The drawers are built by LoadLevel, so the source has to be offered to them after it.
    Velora::QuestMarkDrawer::AddToEveryDrawer(quest);

    Tessel::LevelObject& hut = Object("Hut");
    // This is the one task queued in the test, so TasksQueue().front() below finds the check mark
    // that belongs to it.
    Manager().AddTask(&hut, hut.CurrentState()->Tasks().front().Get());
    Trail().Show(*Object("Far hut").GetGameObject().GetComponent<Tessel::WorkComponent>(),
                 *Engine::FindGameObject("Base")->GetComponent<Tessel::NavGraphPoint>());
    // The whole test runs five frames of 0.02 s, 0.1 s in total, so the 2 s task cannot finish and
    // take its bar and mark away.
    driver.RunFrames(3);
    ASSERT_TRUE(Bar().GetGameObject().ActiveSelf()) << "the queued 2 s task shows the bar";

    struct Anchored {
        const char* what;
        Engine::GameObject* object;
        Engine::Vec3 levelPoint;
    };
    // The trail itself decides where its dots go, so its own level point is taken as given; what
    // is tested is that the dot's picture stays over that point.
    const Engine::Vec3 firstDot = Trail().PointLevelPositions().front();
    // The hut's workpoint has no offset, so mark and bar hang below (16, 0) by their drawers' own
    // drops.
    const std::vector<Anchored> anchored{
        {"dot", Trail().PointObjects().front(), firstDot},
        {"check mark",
         Marks().MarkFor(Manager().TasksQueue().front().get()),
         {16.0f, -Velora::TaskMarkDrawer::kMarkDrop, 0.0f}},
        {"quest mark", Engine::FindObjectOfType<Velora::QuestMarkDrawer>()->MarkFor(quest), {22.0f, 3.0f, 0.0f}},
        {"bar", &Bar().GetGameObject(), {16.0f, -Velora::WorkProgressDrawer::kBarDrop, 0.0f}},
    };
    // The expected pixel is worked out anew on each call with the camera as it is then, so the
    // same level points serve before the pan, after it and after the zoom.
    const auto expectOver = [&](const char* when) {
        for (const Anchored& a : anchored) {
            SCOPED_TRACE(std::string(a.what) + " " + when);
            ASSERT_NE(a.object, nullptr);
            const Engine::Vec2 expected = ScreenOf(a.levelPoint);
            EXPECT_NEAR(PositionOf(*a.object).x, expected.x, 1e-2f);
            EXPECT_NEAR(PositionOf(*a.object).y, expected.y, 1e-2f);
        }
    };
    expectOver("before");
    // Index 1 is the check mark. Its old place is kept to prove later that it really moved.
    const Engine::Vec2 before = PositionOf(*anchored[1].object);

    // The camera goes from x 20 to x 17, so the level points shift to the right on the screen.
    MainCamera().GetTransform().SetPosition({17.0f, 1.5f, -10.0f});
    driver.RunFrames(1);
    expectOver("after the pan");
    // Without this, the comparison would also pass if neither the projection nor the marks reacted
    // to the camera.
    EXPECT_GT(PositionOf(*anchored[1].object).x, before.x + 100.0f);

    // The size goes from 5 to 4 while the camera stays where the pan left it, so now the scale
    // alone changes.
    MainCamera().SetOrthographicSize(4.0f);
    driver.RunFrames(1);
    expectOver("after the zoom");
}

// Moves in turn the mark, the drawer above it and the workpoint it follows, while the camera
// stands still throughout. A drawer that repositions marks just when the camera moves would fail
// here.
TEST_F(MarksCameraTest, ACheckMarkKeptStillWhileNothingMovesReturnsOverItsPointWhenItOrWhatItFollowsMoves) {
    LoadLevel([this](Engine::Scene& scene) {
        MakeTarget(scene, {.name = "Hut", .x = 16.0f, .tasks = {&MakeTask("Task_Build")}});
    });
    Tessel::LevelObject& hut = Object("Hut");
    Manager().AddTask(&hut, hut.CurrentState()->Tasks().front().Get());
    driver.RunFrames(3);
    Engine::GameObject* mark = Marks().MarkFor(Manager().TasksQueue().front().get());
    ASSERT_NE(mark, nullptr);
    const auto expectOver = [&](Engine::Vec3 levelPoint, const char* when) {
        SCOPED_TRACE(when);
        const Engine::Vec2 expected = ScreenOf(levelPoint);
        EXPECT_NEAR(PositionOf(*mark).x, expected.x, 1e-2f);
        EXPECT_NEAR(PositionOf(*mark).y, expected.y, 1e-2f);
    };
    const Engine::Vec3 point{16.0f, -Velora::TaskMarkDrawer::kMarkDrop, 0.0f};
    // Further frames with nothing moving, so that the later moves hit a mark that has already
    // settled.
    driver.RunFrames(2);
    expectOver(point, "still");

    // The level point and the camera are unchanged, so the displaced mark is the one sign that
    // something has to be put right.
    mark->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    driver.RunFrames(1);
    expectOver(point, "after the mark itself was moved away");

    Engine::Transform& drawer = Marks().GetTransform();
    // A shifted parent carries its children along: the mark's local position stays the same while
    // its place on the canvas changes, so comparing local positions would miss this.
    drawer.SetLocalPosition(drawer.LocalPosition() + Engine::Vec3{40.0f, -30.0f, 0.0f});
    driver.RunFrames(1);
    expectOver(point, "after the drawer above it moved");

    // The workpoint is a child of the hut and moves with it, so the expected point goes from x 16
    // to x 18 and one unit up.
    hut.GetTransform().SetPosition(hut.GetTransform().Position() + Engine::Vec3{2.0f, 1.0f, 0.0f});
    driver.RunFrames(2);
    expectOver(point + Engine::Vec3{2.0f, 1.0f, 0.0f}, "after the workpoint moved with its object");
}

}  // namespace
}  // namespace MarksTest
