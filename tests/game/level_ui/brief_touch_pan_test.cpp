// One-finger touch on the first level: a tap orders the task of the object under it; a drag pans the zoomed-in
// view and orders nothing; a finger held still too long orders nothing either.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/input/touch.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "framework/economy/task_manager.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "game/level_ui/movable_camera.h"
#include "game/level_ui/touch_input.h"
#include "game/play/play_session.h"
#include "tests/support/source_path.h"

namespace BriefTouchTest {
namespace {

using Engine::InjectedInput;
using Engine::TouchPhase;

std::filesystem::path Checkout() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

class TouchPanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Velora::PlaySession::Options options;
        options.contentFolder = Checkout() / "content";
        options.levelScene = "Level 1";
        options.withRenderSystem = true;
        session = std::make_unique<Velora::PlaySession>(options);
        ASSERT_TRUE(session->Load()) << session->Error();
        ASSERT_TRUE(session->RunUntilStarted(10.0));
        Frames(30);  // the briefing's window has shrunk away
        camera = Engine::FindObjectOfType<Velora::MovableCamera>();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(camera->IsInited());
        // At the starting size the view is the whole level and cannot pan.
        camera->ZoomIn();
        camera->ZoomIn();
        Frames(1);
    }

    void TearDown() override { InjectedInput::ReleaseAll(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->Step();
    }

    // A screen pixel over the object's click area.
    Engine::Vec2 On(const std::string& name) const {
        const Velora::PlaySession::Lookup found = session->FindLevelObject(name);
        EXPECT_NE(found.levelObject, nullptr) << found.error;
        const auto* collider = found.levelObject->GetGameObject().GetComponent<Engine::Collider2D>();
        const Engine::Vec3 ground = found.levelObject->GetTransform().Position();
        for (float dy = 0.05f; dy < 2.0f; dy += 0.05f) {
            const Engine::Vec2 point{ground.x, ground.y + dy};
            if (collider == nullptr || !collider->OverlapPoint(point)) continue;
            const Engine::Vec3 screen = Engine::Camera::Main()->WorldToScreenPoint({point.x, point.y, 0.0f});
            return {screen.x, screen.y};
        }
        ADD_FAILURE() << name << " has no click area";
        return {};
    }

    // A finger lands at `from`, moves to `from` + `by` in `steps` frames, stays `holdFrames` frames and lifts.
    void Gesture(Engine::Vec2 from, Engine::Vec2 by, int steps, int holdFrames = 0) {
        InjectedInput::Touch(1, TouchPhase::Began, from.x, from.y);
        Frames(1);
        Engine::Vec2 at = from;
        for (int i = 1; i <= steps; ++i) {
            at = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            InjectedInput::Touch(1, TouchPhase::Moved, at.x, at.y);
            Frames(1);
        }
        Frames(holdFrames);
        InjectedInput::Touch(1, TouchPhase::Ended, at.x, at.y);
        Frames(2);
    }

    static std::size_t Queued() { return Tessel::TaskManager::Instance()->TasksQueue().size(); }
    Engine::Vec3 View() const { return camera->GetCamera()->GetTransform().Position(); }

    std::unique_ptr<Velora::PlaySession> session;
    Velora::MovableCamera* camera = nullptr;
};

TEST_F(TouchPanTest, ATapOrdersADragPansWithoutOrderingAndAHoldOrdersNothing) {
    const Engine::Vec3 start = View();

    // A tap, also one that wobbles a few pixels: the object hears it and its task is queued; the view stays.
    Gesture(On("Mud 1"), {0.0f, 0.0f}, 0);
    EXPECT_EQ(Queued(), 1u);
    Gesture(On("Mud 4"), {4.0f, -3.0f}, 2);
    EXPECT_EQ(Queued(), 2u);
    EXPECT_EQ(View().x, start.x);
    EXPECT_EQ(View().y, start.y);

    // A finger held still for longer than a tap is no tap.
    Gesture(On("Mud 2"), {0.0f, 0.0f}, 0, 45);
    EXPECT_EQ(Queued(), 2u);

    // A drag that lands on a mud pile moves the view with the finger (the finger goes left, the view right) and
    // orders nothing.
    Gesture(On("Mud 3"), {-240.0f, 0.0f}, 12);
    EXPECT_EQ(Queued(), 2u);
    EXPECT_GT(View().x, start.x + 0.5f);
    const auto* touch = Engine::FindObjectOfType<Velora::TouchInput>();
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(touch->Dragging()) << "the drag ended with the finger";
}

}  // namespace
}  // namespace BriefTouchTest
