// The timing overlay's labels: one above each unit that is running, with the seconds since it started.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/debug/debug_gui_recorder.h"
#include "engine/debug/debug_overlay.h"
#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "framework/economy/economy_test_fixture.h"
#include "framework/level/level.h"
#include "framework/level/timing_debugger.h"

namespace EconomyTest {
namespace {

// Checks the run-time label drawn for a moving unit by reading the calls recorded by the overlay's
// drawing device. The scene needs a main camera, because the expected place is computed by
// projecting a world point to the screen. The level is started and the timings are shown before
// the unit enters its running state; hiding them must leave no label after one more frame.
class TimingLabelsTest : public EconomyFixture {
protected:
    Tessel::WorkerResource& builder = MakeWorkerKind("Builder");
    Engine::DebugOverlay overlay{runtime};

    // The cast is to a reference, so a device that is not the recorder throws std::bad_cast
    // instead of giving an empty list.
    std::vector<Engine::DebugGuiCall> Labels() {
        return dynamic_cast<Engine::DebugGuiRecorder&>(overlay.Device()).CallsOf(Engine::DebugGuiCall::Kind::LabelAt);
    }
};

TEST_F(TimingLabelsTest, ARunningUnitGetsItsRunTimeOneUnitAboveIt) {
    Engine::Screen::SetSize(1280, 720);
    LoadEconomy([&](Engine::Scene& scene) {
        Engine::GameObject& camera = Engine::GameObject::Create("Main Camera", scene);
        camera.SetTag(Engine::Camera::kMainCameraTag);
        camera.GetTransform().SetLocalPosition({20, 0, -10});
        camera.AddComponent<Engine::Camera>()._orthographicSize = 10.0f;
        MakePoint(scene, "Home", 0, 0.5f, "Home");
        MakeUnit(scene, {.name = "Walker",
                         .x = 40,
                         .kind = &builder,
                         .restRunnerType = Tessel::RunnerStateType::TaggedWaypoint,
                         .restWaypointTag = "Home"});
    });
    Tessel::Level::Instance()->SetStarted(true);
    Tessel::TimingDebugger* timings = Tessel::TimingDebugger::Instance();
    timings->SetShown(true);
    Object("Walker").SetState("Rest");
    driver.RunSeconds(1.0);
    std::vector<Engine::DebugGuiCall> labels;
    for (const Engine::DebugGuiCall& call : Labels()) {
        // Run times are written with a decimal point, so labels without one are left out of the
        // check.
        if (call.text.find('.') != std::string::npos) labels.push_back(call);
    }
    ASSERT_FALSE(labels.empty());
    // The run started at the end of the first of the ten frames (the state's activation completes then).
    EXPECT_EQ(labels.back().text, "0.9");
    const Engine::Vec3 above = Object("Walker").GetTransform().Position() + Engine::Vec3{0, 1, 0};
    const Engine::Vec3 screen = Engine::Camera::Main()->WorldToScreenPoint(above);
    EXPECT_NEAR(labels.back().rect.x + labels.back().rect.width / 2, screen.x, 2.0f);
    // Label rectangles measure y from the top and screen points from the bottom, hence 720 minus
    // y. Centres are compared, with two pixels of tolerance.
    EXPECT_NEAR(labels.back().rect.y + labels.back().rect.height / 2, 720.0f - screen.y, 2.0f);

    timings->SetShown(false);
    driver.RunFrames(1);
    EXPECT_TRUE(Labels().empty());
}

}  // namespace
}  // namespace EconomyTest
