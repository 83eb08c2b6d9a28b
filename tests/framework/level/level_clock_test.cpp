// The level clock, pause, start announcements, the cheat keys and window, the timing overlay and the camera centre.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/debug/debug_gui_recorder.h"
#include "engine/debug/debug_overlay.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/core/cheats.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/level/level_camera_center.h"
#include "framework/level/level_event.h"
#include "framework/level/level_test_fixture.h"
#include "framework/level/timing_debugger.h"

namespace LevelTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;
using ::testing::ElementsAre;

// The subtype's numeric value indexes the table, so the names must stay in the order of the
// LevelEventType values, which have to lie between 0 and 5.
std::string DescribeLevelEvent(const LevelEvent& e) {
    static const char* const kNames[] = {"started", "paused", "unpaused", "complete", "failed", "time over"};
    return kNames[static_cast<int>(e.EventSubtype())];
}

class LevelClockTest : public LevelFixture {};

TEST_F(LevelClockTest, TheClockRunsOnlyWhileStartedUnpausedAndNotCompleteAtTheTimeSpeedModifier) {
    TestLevel& level = LoadLevel();
    driver.RunFrames(5);
    EXPECT_EQ(level.CurrentLevelTime(), 0.0f) << "not started";

    level.SetStarted(true);
    // Ten frames make one second of level time, so a frame counts for 0.1 at the normal speed.
    driver.RunFrames(10);
    EXPECT_NEAR(level.CurrentLevelTime(), 1.0f, 1e-4f);

    level.speedModifier = 4.0f;  // two time-speed bonuses of 2
    // The modifier multiplies the step: ten frames of 0.1 at 4 add 4.0 to the 1.0 already on the
    // clock.
    driver.RunFrames(10);
    EXPECT_NEAR(level.CurrentLevelTime(), 5.0f, 1e-4f);

    level.SetPaused(true);
    driver.RunFrames(10);
    EXPECT_NEAR(level.CurrentLevelTime(), 5.0f, 1e-4f) << "paused";
    level.SetPaused(false);
    // One frame at modifier 4 adds 0.4. The ten paused frames are not made up for afterwards, or
    // the clock would jump well past 5.4.
    driver.RunFrames(1);
    EXPECT_NEAR(level.CurrentLevelTime(), 5.4f, 1e-4f);
}

TEST_F(LevelClockTest, EveryWriteOfPausedPausesOrResumesTimeAndSoundAndIsAnnounced) {
    Engine::AudioSystem audio(runtime);
    TestLevel& level = LoadLevel();
    // Created after the level is loaded, so the list starts with the writes made below.
    EventRecorder<LevelEvent> events(DescribeLevelEvent);
    level.SetPaused(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Engine::AudioListener::IsPaused());
    level.SetPaused(false);
    // A repeated write of the same value is deliberate: it has to be announced again, which is why
    // "unpaused" appears twice in the expected list.
    level.SetPaused(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine::AudioListener::IsPaused());
    // Setting started to false adds no line; the announcement comes with the write of true.
    level.SetStarted(false);
    level.SetStarted(true);
    EXPECT_THAT(events.lines, ElementsAre("paused", "unpaused", "unpaused", "started"));
}

TEST_F(LevelClockTest, LeavingTheLevelRestoresTheTimeScale) {
    TestLevel& level = LoadLevel();
    // The level is left while still paused, with the time scale at 0. If leaving did not put it
    // back to 1, the next scene would begin frozen.
    level.SetPaused(true);
    Engine::SceneManager::RegisterScene("Map", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Map");
    driver.RunFrames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Tessel::Level::InstalledInstance(), nullptr);
}

// Wood and stone are both in stock at the start, each with a count of 1, but the cheats are
// expected to offer wood alone. Stone thus shows that the cheats follow the configured kinds and
// not everything in stock.
class LevelCheatsTest : public LevelFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1280, 720);
        wood->SetName("Wood");
        stone->SetName("Stone");
        config.SetOnLevelResources(
            {Tessel::LimitedResourceValue(wood.get(), 1, 100), Tessel::LimitedResourceValue(stone.get(), 1, 100)});
    }
    // The cheat switch is static and outlives the fixture, so it is turned off here to keep one
    // test from affecting the next.
    void TearDown() override { Tessel::Cheats::SetEnabled(false); }

    // The injected key takes effect in a running frame, so each tap runs one; callers can check
    // the result at once.
    void Tap(Engine::KeyCode key) {
        Engine::InjectedInput::TapKey(key);
        driver.RunFrames(1);
    }
    // Casting to a reference throws std::bad_cast if the overlay draws to some other device, so a
    // wrong setup fails here and not later through a null pointer.
    Engine::DebugGuiRecorder& Recorder() { return dynamic_cast<Engine::DebugGuiRecorder&>(overlay.Device()); }

    std::unique_ptr<Tessel::Resource> wood = std::make_unique<Tessel::Resource>();
    std::unique_ptr<Tessel::Resource> stone = std::make_unique<Tessel::Resource>();
    Engine::DebugOverlay overlay{runtime};
};

TEST_F(LevelCheatsTest, CheatKeysActOnlyWhileCheatsAreOnAndTheLevelRuns) {
    TestLevel& level = LoadLevel();
    Tap(Engine::KeyCode::C);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 1.0f) << "cheats off";

    Tessel::Cheats::SetEnabled(true);
    // The same key that did nothing a moment ago now adds 1000 to the starting 1.
    Tap(Engine::KeyCode::C);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 1001.0f);
    EXPECT_EQ(level.GetResourceCount(stone.get()), 1.0f) << "not offered by the configuration";

    // The key works as a toggle: the first tap sets the fast speed with a time scale of 3, the
    // second returns to 1.
    Tap(Engine::KeyCode::S);
    EXPECT_EQ(level.DebugCheatSpeed(), Tessel::Level::CheatSpeed::Fast);
    EXPECT_EQ(Engine::Time::TimeScale(), 3.0f);
    Tap(Engine::KeyCode::S);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Cheats are still on here, so an unchanged 1001 can be put down to the pause alone.
    level.SetPaused(true);
    Tap(Engine::KeyCode::C);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 1001.0f) << "paused";
    level.SetPaused(false);

    Tap(Engine::KeyCode::T);
    EXPECT_TRUE(Tessel::TimingDebugger::Instance()->Shown());
}

TEST_F(LevelCheatsTest, TheCheatWindowOffersTheConfiguredKindsAndItsButtonsAddToTheStock) {
    Tessel::Cheats::SetEnabled(true);
    TestLevel& level = LoadLevel();
    Tap(Engine::KeyCode::W);
    ASSERT_TRUE(level.DebugMenuShown());
    // The texts come in the order they are drawn. There is a single "Add ...:" row with its three
    // amounts, for wood, and none for stone.
    EXPECT_THAT(Recorder().TextsIn("Cheats"), ElementsAre("Game speed:", "Add resource:", "Add Wood:", "10", "100",
                                                          "1000", "Add 1000 for all", "Close"));

    // The click and the choice are both made before the frame runs, and that one frame carries out
    // the two of them: 1 + 100 = 101 wood, and the slow speed at a time scale of 0.2.
    Recorder().ClickButton("100", "Cheats");
    Recorder().Choose("Slow", "Cheats");
    driver.RunFrames(1);
    EXPECT_EQ(level.GetResourceCount(wood.get()), 101.0f);
    EXPECT_EQ(level.DebugCheatSpeed(), Tessel::Level::CheatSpeed::Slow);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.2f);

    Recorder().ClickButton("Close", "Cheats");
    // The second frame lets the overlay draw once more after the click has closed the window, so
    // that the recorder holds no more texts for it.
    driver.RunFrames(2);
    EXPECT_FALSE(level.DebugMenuShown());
    EXPECT_TRUE(Recorder().TextsIn("Cheats").empty());
}

TEST_F(LevelCheatsTest, TheTimingOverlayCountsTasksAndGapsInLevelTime) {
    TestLevel& level = LoadLevel();
    level.SetStarted(true);
    Tessel::TimingDebugger* timings = Tessel::TimingDebugger::Instance();
    ASSERT_NE(timings, nullptr);
    auto& hub = *Tessel::EventManager::Instance();
    hub.DispatchEvent(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskQueued, nullptr));
    // At 0.1 seconds a frame, thirty frames put 3.0 seconds of level time between the first queued
    // task and the next events. That becomes the longest gap.
    driver.RunFrames(30);
    hub.DispatchEvent(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskQueued, nullptr));
    hub.DispatchEvent(Tessel::TaskInQueueEvent(Tessel::TaskManagerEventType::TaskComplete, nullptr));
    // One more second passes after the last task events. It shows as the time since the last task
    // but stays below the 3.0 maximum, which therefore does not change.
    driver.RunFrames(10);
    EXPECT_EQ(timings->TasksComplete(), 1);
    EXPECT_NEAR(timings->TimeFromLastTask(), 1.0f, 1e-3f);
    EXPECT_NEAR(timings->MaxTimeBetweenTasks(), 3.0f, 1e-3f);

    timings->SetShown(true);
    // Drawing takes a frame, and that frame moves the clock too: 30 + 10 + 1 frames give 4.1, and
    // the time since the last task grows from 1.0 to 1.1.
    driver.RunFrames(1);
    EXPECT_THAT(Recorder().TextsIn("Timings"),
                ElementsAre("Level time: 4.1", "Tasks complete: 1", "Time from last task: 1.1",
                            "Max time between tasks: 3.0", "Unit is on base max time:", "Close"));
}

TEST(LevelCameraCenterTest, TheCameraMovesByTheOffsetTimesHalfTheHiddenWidth) {
    Engine::Runtime runtime;
    struct Case {
        int width;
        int height;
        float offset;
    };
    // At size 6 the view is 12 high, so 16:9 shows a width of 21.33 and 4:3 shows 16. The hidden
    // width is 5.33 and half of it 2.67: offset 1 moves the camera by 2.67, and -0.5 by -1.33. At
    // 1280x720 nothing is hidden, so the offset has no effect.
    for (const Case& c :
         {Case{1280, 720, 1.0f}, Case{1024, 768, 1.0f}, Case{1024, 768, -0.5f}, Case{1024, 768, 0.0f}}) {
        Engine::Screen::SetSize(c.width, c.height);
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        // x starts at 7 to show that it is replaced and not added to, since the expected value
        // contains no 7. y and z have to keep their values.
        cameraObject.GetTransform().SetLocalPosition({7, 2, -10});
        cameraObject.AddComponent<Engine::Camera>()._orthographicSize = 6.0f;
        auto& center = Engine::GameObject::Create("Centre").AddComponent<Tessel::LevelCameraCenter>();
        // No frame runs before the position is read, so the camera must already have been moved
        // when this call returns.
        center.SetCameraOffset(c.offset);
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const float expected = c.offset * (2 * 6.0f * 16 / 9 - 2 * 6.0f * aspect) / 2;
        const Engine::Vec3 position = cameraObject.GetTransform().Position();
        EXPECT_NEAR(position.x, expected, 1e-4f) << c.width << "x" << c.height << " offset " << c.offset;
        EXPECT_EQ(position.y, 2.0f);
        EXPECT_EQ(position.z, -10.0f);
        // Each pass creates a new camera with the main camera tag. Removing both objects at once
        // keeps the next pass from finding this one.
        Engine::DestroyImmediate(cameraObject);
        Engine::DestroyImmediate(center.GetGameObject());
    }
}

}  // namespace
}  // namespace LevelTest
