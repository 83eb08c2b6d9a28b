// Tests of the level camera and its touch input: start-up, zoom limits, bounded moves, drags and pinches.
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/movable_camera.h"
#include "game/level_ui/touch_input.h"
#include "tests/game/level_ui/cam_test_support.h"

namespace {

using Engine::InjectedInput;
using Engine::KeyCode;
using Velora::MovableCamera;

constexpr float kTolerance = 1e-4f;

class MovableCameraTest : public ::testing::Test {
protected:
    MovableCameraTest() { Engine::Screen::SetSize(1920, 1080); }

    // A 16:9 main camera of half-height `size` at the origin carrying the movable camera, initialised.
    MovableCamera& MakeInitialised(float size = 5.0f) {
        camera = &CamTest::MakeMainCamera(size);
        auto& movable = camera->GetGameObject().AddComponent<MovableCamera>();
        driver.RunFrames(MovableCamera::kStartFrames);
        EXPECT_TRUE(movable.IsInited());
        return movable;
    }

    [[nodiscard]] Engine::Vec3 Position() const { return camera->GetGameObject().GetTransform().Position(); }

    // The world rectangle the camera shows lies inside the allowed area.
    void ExpectViewInside(const MovableCamera& movable) const {
        const float h = camera->OrthographicSize();
        const float w = h * camera->Aspect();
        const Engine::Vec3 p = Position();
        const std::vector<Engine::Vec2>& corners = movable.BorderPoints();
        EXPECT_LE(p.y + h, corners[0].y + kTolerance);
        EXPECT_GE(p.x - w, corners[1].x - kTolerance);
        EXPECT_GE(p.y - h, corners[2].y - kTolerance);
        EXPECT_LE(p.x + w, corners[3].x + kTolerance);
    }

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
    Engine::Camera* camera = nullptr;
};

TEST_F(MovableCameraTest, StartsAtTheEndOfTheThirdFrameWithTheCamerasViewAsTheAllowedArea) {
    camera = &CamTest::MakeMainCamera(5.0f, {0.5f, 0});
    // The camera is on another object: the movable camera falls back to the main camera.
    auto& movable = Engine::GameObject::Create("Rig").AddComponent<MovableCamera>();
    driver.RunFrames(1);
    camera->SetOrthographicSize(5.4f);  // what the level does to fit the screen before the camera is taken
    driver.RunFrames(MovableCamera::kStartFrames - 2);
    EXPECT_FALSE(movable.IsInited());
    movable.ZoomIn();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.4f);  // nothing works before the start

    driver.RunFrames(1);
    ASSERT_TRUE(movable.IsInited());
    EXPECT_EQ(movable.GetCamera(), camera);
    EXPECT_FLOAT_EQ(movable.StartSize(), 5.4f);
    EXPECT_EQ(movable.StartPos(), (Engine::Vec3{0.5f, 0, -10}));
    // Centred on the world origin, whatever the camera's position: top-right, top-left, bottom-left, bottom-right.
    const float w = 5.4f * 16.0f / 9.0f;
    const std::vector<Engine::Vec2> expected{{w, 5.4f}, {-w, 5.4f}, {-w, -5.4f}, {w, -5.4f}};
    ASSERT_EQ(movable.BorderPoints().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(movable.BorderPoints()[i].x, expected[i].x, kTolerance) << i;
        EXPECT_NEAR(movable.BorderPoints()[i].y, expected[i].y, kTolerance) << i;
    }
}

TEST_F(MovableCameraTest, ZoomStaysBetweenFourAndFivePointThree) {
    MovableCamera& movable = MakeInitialised(5.0f);
    struct Case {
        float size;
        bool zoomIn;
        float expected;
    };
    const Case cases[] = {
        {5.0f, true, 4.8f},  {4.1f, true, 4.1f},   // 4.1 → 3.9 is refused
        {4.0f, true, 4.0f},  {5.1f, false, 5.3f},  // 5.1 → 5.3 reaches the top
        {5.3f, false, 5.3f}, {5.2f, false, 5.2f},  // 5.2 → 5.4 is refused
        {4.0f, false, 4.2f},
    };
    for (const Case& c : cases) {
        camera->SetOrthographicSize(c.size);
        camera->GetGameObject().GetTransform().SetPosition({0, 0, -10});
        if (c.zoomIn) {
            movable.ZoomIn();
        } else {
            movable.ZoomOut();
        }
        EXPECT_NEAR(camera->OrthographicSize(), c.expected, kTolerance) << c.size << (c.zoomIn ? " in" : " out");
    }

    // Repeated steps from the top end at the bottom limit and not below it.
    camera->SetOrthographicSize(5.3f);
    for (int i = 0; i < 20; ++i) movable.ZoomIn();
    EXPECT_GE(camera->OrthographicSize(), MovableCamera::kMinSize - kTolerance);
    EXPECT_LT(camera->OrthographicSize(), MovableCamera::kMinSize + MovableCamera::kZoomStep);
}

TEST_F(MovableCameraTest, AtTheStartingSizeNothingPans) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.MoveUp(0.1f);
    movable.MoveDown(0.1f);
    movable.MoveLeft(0.1f);
    movable.MoveRight(0.1f);
    for (const Engine::Vec2 drag : {Engine::Vec2{40, 0}, {-40, 0}, {0, 40}, {0, -40}, {25, -25}}) {
        movable.AddUIDragDelta(drag);
    }
    for (const KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        InjectedInput::PressKey(key);
        driver.RunFrames(3);
        InjectedInput::ReleaseKey(key);
        driver.RunFrames(1);
    }
    EXPECT_EQ(Position(), (Engine::Vec3{0, 0, -10}));
}

TEST_F(MovableCameraTest, ZoomedInTheViewPansByKeysButNeverLeavesTheArea) {
    MovableCamera& movable = MakeInitialised(5.0f);
    InjectedInput::PressKey(KeyCode::KeypadPlus);
    driver.RunFrames(1);
    InjectedInput::ReleaseKey(KeyCode::KeypadPlus);
    driver.RunFrames(1);
    ASSERT_NEAR(camera->OrthographicSize(), 4.8f, kTolerance);

    InjectedInput::PressKey(KeyCode::UpArrow);
    InjectedInput::PressKey(KeyCode::RightArrow);
    driver.RunFrames(1);
    EXPECT_NEAR(Position().y, 0.1f, kTolerance);
    EXPECT_NEAR(Position().x, 0.1f, kTolerance);
    driver.RunFrames(30);  // held: one step a frame until the edge
    ExpectViewInside(movable);
    EXPECT_GE(Position().y, 0.1f - kTolerance);
    EXPECT_GT(Position().x, 0.25f);
    InjectedInput::ReleaseKey(KeyCode::UpArrow);
    InjectedInput::ReleaseKey(KeyCode::RightArrow);

    for (int i = 0; i < 60; ++i) {
        movable.MoveDown(0.1f);
        movable.MoveLeft(0.1f);
    }
    ExpectViewInside(movable);
    EXPECT_LT(Position().y, -0.05f);
    EXPECT_LT(Position().x, -0.25f);
}

TEST_F(MovableCameraTest, ZoomingOutNearAnEdgePushesTheViewBackOneStep) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();
    movable.ZoomIn();  // 4.6
    for (int i = 0; i < 3; ++i) movable.MoveUp(0.1f);
    ASSERT_NEAR(Position().y, 0.3f, kTolerance);

    movable.ZoomOut();  // 4.8: the top would be at 5.1, past the area's 5
    EXPECT_NEAR(camera->OrthographicSize(), 4.8f, kTolerance);
    EXPECT_NEAR(Position().y, 0.2f, kTolerance);
    EXPECT_NEAR(Position().x, 0.0f, kTolerance);
}

TEST_F(MovableCameraTest, DragsMoveAHundredthOfAUnitPerPixelOnTheAxesThatStayInside) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();  // 4.8: 0.2 of room up and down, 0.356 left and right
    struct Case {
        Engine::Vec2 offset;
        Engine::Vec3 moved;
    };
    const Case cases[] = {
        {{2, 0}, {0, 0, 0}},         // squared length 4: ignored
        {{2, 1}, {0, 0, 0}},         // 5: ignored
        {{3, 0}, {0.03f, 0, 0}},     // 9: moves
        {{0, -15}, {0, -0.15f, 0}},  //
        {{30, -10}, {0.3f, 0, 0}},   // the bottom edge would pass the area's: only x moves
        {{10, 0}, {0, 0, 0}},        // the right edge would pass: nothing moves
        {{-10, 10}, {-0.1f, 0.1f, 0}},
    };
    for (const Case& c : cases) {
        const Engine::Vec3 before = Position();
        movable.AddUIDragDelta(c.offset);
        const Engine::Vec3 moved = Position() - before;
        EXPECT_NEAR(moved.x, c.moved.x, kTolerance) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(moved.y, c.moved.y, kTolerance) << c.offset.x << "," << c.offset.y;
        ExpectViewInside(movable);
    }
}

TEST_F(MovableCameraTest, MoveIgnoresTheAreaAndResetRestoresTheStart) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();
    movable.MoveUp(0.1f);
    driver.EveryFrame([&] { movable.Move({6, 0, 0}); });
    driver.RunFrames(60);  // one second: six units, far past the area
    EXPECT_NEAR(Position().x, 6.0f, 0.2f);

    movable.Reset();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(Position(), (Engine::Vec3{0, 0, -10}));
}

TEST_F(MovableCameraTest, ThePKeyTakesTheCurrentViewAsTheNewArea) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();
    movable.MoveUp(0.1f);
    InjectedInput::TapKey(KeyCode::P);
    driver.RunFrames(1);
    EXPECT_NEAR(movable.BorderPoints()[0].y, 4.8f, kTolerance);
    // The area is centred on the origin again, so the view (0.1 above it) may only come down.
    movable.MoveUp(0.05f);
    EXPECT_NEAR(Position().y, 0.1f, kTolerance);
    movable.MoveDown(0.05f);
    EXPECT_NEAR(Position().y, 0.05f, kTolerance);
}

TEST_F(MovableCameraTest, TouchInputDragsTheViewWithTheFingerAndPinchesOneZoomStepPerFrame) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();
    movable.ZoomIn();  // 4.6
    auto& touch = Engine::GameObject::Create("Touch").AddComponent<Velora::TouchInput>();
    driver.RunFrames(Velora::TouchInput::kFindFrames + 1);
    ASSERT_EQ(touch.GetMovableCamera(), &movable);

    // The finger moves left: the view follows it, so the camera goes right.
    Engine::PointerEventData drag;
    drag.delta = {-20, 0};
    touch.OnDrag(drag);
    EXPECT_NEAR(Position().x, 0.2f, kTolerance);
    drag.delta = {-2, 0};  // too small
    touch.OnDrag(drag);
    EXPECT_NEAR(Position().x, 0.2f, kTolerance);

    const auto sizeAfter = [&](std::int64_t finger, Engine::TouchPhase phase, float x) {
        InjectedInput::Touch(finger, phase, x, 500);
        driver.RunFrames(1);
        return camera->OrthographicSize();
    };
    InjectedInput::Touch(1, Engine::TouchPhase::Began, 800, 500);
    EXPECT_NEAR(sizeAfter(2, Engine::TouchPhase::Began, 1000), 4.6f, kTolerance);
    EXPECT_FLOAT_EQ(touch.Move(), 200.0f);
    EXPECT_FLOAT_EQ(touch.PrevMove(), 200.0f);
    EXPECT_NEAR(sizeAfter(2, Engine::TouchPhase::Moved, 1100), 4.4f, kTolerance);  // apart: in
    EXPECT_NEAR(sizeAfter(2, Engine::TouchPhase::Moved, 1400), 4.2f, kTolerance);  // far apart: still one step
    EXPECT_NEAR(sizeAfter(2, Engine::TouchPhase::Moved, 1300), 4.4f, kTolerance);  // closer: out
    EXPECT_NEAR(sizeAfter(1, Engine::TouchPhase::Moved, 700), 4.4f, kTolerance);   // only the first finger moved
    EXPECT_FLOAT_EQ(touch.PrevMove(), 500.0f);

    // A third finger: no pinch.
    InjectedInput::Touch(3, Engine::TouchPhase::Began, 100, 100);
    driver.RunFrames(1);
    EXPECT_NEAR(sizeAfter(2, Engine::TouchPhase::Moved, 1500), 4.4f, kTolerance);
}

TEST_F(MovableCameraTest, DraggingTheTouchWidgetWithThePointerPansTheView) {
    MovableCamera& movable = MakeInitialised(5.0f);
    movable.ZoomIn();
    movable.ZoomIn();  // 4.6: 0.71 units of room left and right
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& surface = Engine::GameObject::Create("Drag", *canvas.GetScene(), &canvas);
    surface.SetActive(false);
    auto& rect = surface.AddComponent<Engine::RectTransform>();
    rect._anchorMin = {0, 0};
    rect._anchorMax = {1, 1};
    surface.AddComponent<Engine::Graphic>();
    surface.AddComponent<Velora::TouchInput>();
    surface.SetActive(true);
    driver.RunFrames(Velora::TouchInput::kFindFrames + 1);

    InjectedInput::MovePointer(960, 540);
    InjectedInput::PressButton();
    driver.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        InjectedInput::MovePointer(960.0f - 15.0f * static_cast<float>(i), 540);
        driver.RunFrames(1);
    }
    InjectedInput::ReleaseButton();
    driver.RunFrames(1);
    // The pointer went 60 pixels left; the drags after the drag threshold move the view right by 0.15 each.
    EXPECT_GT(Position().x, 0.29f);
    EXPECT_LT(Position().x, 0.61f);
    EXPECT_NEAR(Position().y, 0.0f, kTolerance);
}

}  // namespace
