// Pointer callbacks on world colliders: hover, press, drag, release and click on the topmost one.
#include "engine/physics/collider_pointer_events.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

// Drives injected pointer input through whole frames and checks which mouse callbacks world
// colliders receive, and in what order. Every Piece appends its object's name and the callback to
// this shared list, so one comparison covers both the events and their order across objects. The
// fixture sets up a camera and two boxes, the tests move the pointer or the objects, and Frame
// lets the engine deliver the callbacks. The list outlives each test, so SetUp empties it.
std::vector<std::string> g_calls;

class Piece : public Engine::Behaviour, public Engine::IColliderPointerHandler {
    VELORA_CLASS(Piece, Engine::Behaviour)

public:
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    void OnMouseDown() override { Note("down"); }
    void OnMouseDrag() override { Note("drag"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseUpAsButton() override { Note("click"); }

private:
    void Note(const char* what) const { g_calls.push_back(GetGameObject().Name() + " " + what); }
};

class ColliderPointerEventsTest : public ::testing::Test {
protected:
    // The runtime member is built before SetUp runs, so the screen size and the objects made here
    // belong to it.
    void SetUp() override {
        g_calls.clear();
        Engine::Screen::SetSize(800, 600);
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        // The orthographic size is half the view height: 600 px over 2 * 3 units gives 100 px per
        // unit. With the camera at the origin in x and y, "Left" at x = -2 is drawn around pixel
        // 400 - 200 = 200, at y = 300.
        cameraObject.AddComponent<Engine::Camera>()._orthographicSize = 3.0f;  // 100 px per unit
        Add("Left", {-2, 0});
        Add("Right", {2, 0});
    }
    static void Add(const std::string& name, Engine::Vec3 position) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<Engine::BoxCollider2D>();
        object.AddComponent<Piece>();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(1.0f / 60.0f);
    }
    Engine::Runtime runtime;
};

TEST_F(ColliderPointerEventsTest, AFastClickOnAColliderGivesDownUpAndClickInOneFrame) {
    Engine::InjectedInput::Click(200, 300);  // the centre of "Left"
    Frame();
    // Press and release both happened before the frame, yet each callback is delivered, with the
    // hover first and the click after the release.
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Left enter", "Left down", "Left up", "Left click"));
}

TEST_F(ColliderPointerEventsTest, DraggingOffTheObjectKeepsDraggingItAndReleasingElsewhereIsNoClick) {
    Engine::InjectedInput::MovePointer(200, 300);
    Engine::InjectedInput::PressButton();
    Frame();
    Engine::InjectedInput::MovePointer(600, 300);
    // Two frames with a single move: the second drag shows that the callback comes each frame
    // while the button is held, even when the pointer rests.
    Frame(2);
    Engine::InjectedInput::ReleaseButton();
    Frame();
    // Hover follows the pointer to "Right", but drag and release stay with "Left", where the press
    // began. The click is missing because the release happened over another object.
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Left enter", "Left down", "Left exit", "Right enter", "Left drag",
                                                "Left drag", "Left up"));
}

// The pointer stays over the middle of the screen while the colliders under it change.
TEST_F(ColliderPointerEventsTest, ChangesUnderAStillPointerChangeTheHoveredObject) {
    Engine::InjectedInput::MovePointer(400, 300);
    Frame();
    // Neither box reaches the middle of the screen at first, so later calls can only come from the
    // changes below.
    ASSERT_THAT(g_calls, ::testing::IsEmpty());
    Engine::GameObject* left = Engine::FindGameObject("Left");
    Engine::GameObject* right = Engine::FindGameObject("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Filled in by the step that creates the object; the lambdas hold it by reference, so later
    // steps see the new value.
    Engine::GameObject* top = nullptr;
    struct Step {
        std::string change;
        std::function<void()> apply;
        std::vector<std::string> expected;
    };
    // The steps build on each other and must stay in this order. "Left" and "Top" overlap at the
    // pointer, and the sorting order decides which is hovered: 1 beats no renderer, then 2 beats
    // 1. By the time "Top" is destroyed the collider of "Left" is off, so nothing takes over, and
    // the destroyed object gets no exit call either.
    const std::vector<Step> steps{
        {"nothing", [] {}, {}},
        {"an object moves under the pointer",
         [&] {
             left->GetTransform().SetLocalPosition({0.2f, 0, 0});
         },
         {"Left enter"}},
        {"an object drawn above appears there",
         [&] {
             Add("Top", {-0.2f, 0, 0});
             top = Engine::FindGameObject("Top");
             top->AddComponent<Engine::SpriteRenderer>().SetSortingOrder(1);
         },
         {"Left exit", "Top enter"}},
        {"the lower one comes to be drawn above",
         [&] { left->AddComponent<Engine::SpriteRenderer>().SetSortingOrder(2); },
         {"Top exit", "Left enter"}},
        {"its collider is switched off",
         [&] { left->GetComponent<Engine::BoxCollider2D>()->SetEnabled(false); },
         {"Left exit", "Top enter"}},
        {"the hovered object is destroyed", [&] { Engine::Destroy(*top); }, {}},
        {"nothing is under the pointer", [] {}, {}},
        {"another object moves under the pointer",
         [&] {
             right->GetTransform().SetLocalPosition({0.3f, 0, 0});
         },
         {"Right enter"}},
        {"its outline is offset away from the pointer",
         [&] {
             // Only the collider moves: the object stays at x = 0.3, while the centre of its
             // outline goes to x = 1.3.
             right->GetComponent<Engine::BoxCollider2D>()->SetOffset({1.0f, 0});
         },
         {"Right exit"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // Cleared before the change and not after the frame, so calls made while the change is
        // applied would be caught too.
        g_calls.clear();
        step.apply();
        Frame();
        EXPECT_EQ(g_calls, step.expected);
    }
}

}  // namespace
}  // namespace EngineTest

// Written with the full name because it stands outside the namespace.
VELORA_REGISTER_CLASS(EngineTest::Piece)
