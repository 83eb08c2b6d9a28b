// The headless driver: fixed steps, scheduled actions and checks, and its stop conditions.
#include "engine/headless/headless_driver.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace EngineTest {
namespace {

// Steps a HeadlessDriver at fixed rates and counts frames to show when scheduled work runs and
// what ends a run. An action sees the clock as the frame before left it, hence the + 1 on the
// frame count, and a failed check is recorded by name while the run carries on.
TEST(HeadlessDriverTest, ScheduledActionsRunBeforeTheFrameInWhichTheyFallDue) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.25f);
    std::vector<std::string> seen;
    driver.AtFrame(3, [&] { seen.push_back("frame " + std::to_string(Engine::Time::FrameCount() + 1)); });
    driver.AtTime(1.0, [&] { seen.push_back("time " + std::to_string(Engine::Time::CurrentTime())); });
    driver.CheckAtFrame(2, "passes", [] { return true; });
    driver.CheckAtFrame(2, "fails", [] { return false; });
    EXPECT_TRUE(driver.RunSeconds(1.5));
    EXPECT_EQ(driver.FramesRun(), 6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "frame 3");
    EXPECT_EQ(seen[1].substr(0, 8), "time 1.0");
    EXPECT_EQ(driver.FailedChecks(), std::vector<std::string>{"fails"});
}

TEST(HeadlessDriverTest, RunSecondsCannotHangOnAPausedClockAndAQuitStopsTheRun) {
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver(runtime, 0.1f);
    Engine::Time::SetTimeScale(0.0f);
    // At scale 0 the clock never gets to 1.0 second, so the cap of 50 frames ends the run with
    // false.
    EXPECT_FALSE(driver.RunSeconds(1.0, 50));
    EXPECT_EQ(driver.FramesRun(), 50);
    Engine::Time::SetTimeScale(1.0f);
    // Frame numbers carry on from the first run: 50 are done, so this falls due in the fifth frame
    // of the next.
    driver.AtFrame(55, [] { Engine::Application::Quit(); });
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 1000));
    EXPECT_EQ(driver.FramesRun(), 55);
    Engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace EngineTest
