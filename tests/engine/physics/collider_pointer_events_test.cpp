// Pointer callbacks on world colliders: hover, press, drag, release and click on the topmost one.
#include "engine/physics/collider_pointer_events.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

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
    void SetUp() override {
        g_calls.clear();
        Engine::Screen::SetSize(800, 600);
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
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
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Left enter", "Left down", "Left up", "Left click"));
}

TEST_F(ColliderPointerEventsTest, DraggingOffTheObjectKeepsDraggingItAndReleasingElsewhereIsNoClick) {
    Engine::InjectedInput::MovePointer(200, 300);
    Engine::InjectedInput::PressButton();
    Frame();
    Engine::InjectedInput::MovePointer(600, 300);
    Frame(2);
    Engine::InjectedInput::ReleaseButton();
    Frame();
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Left enter", "Left down", "Left exit", "Right enter", "Left drag",
                                                "Left drag", "Left up"));
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::Piece)
