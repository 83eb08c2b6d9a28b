// Tests of the application services: quit requests, recorded headless calls, refused addresses, analytics.
#include "engine/platform/application.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/log/log_capture.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform_info.h"

namespace Engine {
namespace {

using Call = Application::RecordedCall;
using Kind = Application::CallKind;

// Application keeps its state in statics, so each test starts from headless mode with no recorded
// calls and no quit request. The former mode is put back afterwards.
class ApplicationTest : public ::testing::Test {
public:
    // The mode is read in the initializer, before the body overwrites it.
    ApplicationTest() : _wasHeadless(Application::IsHeadless()) {
        Application::SetHeadless(true);
        Application::ClearRecordedCalls();
        Application::ClearQuitRequest();
    }
    ~ApplicationTest() override {
        Application::ClearRecordedCalls();
        Application::ClearQuitRequest();
        Application::SetHeadless(_wasHeadless);
    }
    ApplicationTest(const ApplicationTest&) = delete;
    ApplicationTest& operator=(const ApplicationTest&) = delete;

private:
    bool _wasHeadless;
};

TEST_F(ApplicationTest, QuitSetsTheRequestUntilCleared) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    // A second request adds nothing: the single clear below is enough, so this is a flag and not a
    // counter.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, HeadlessRunRecordsInsteadOfLeavingTheProcess) {
    Application::OpenURL("https://example.com/velora?rate=1");
    Application::OpenURL("market://details?id=com.example.velora");
    Application::TerminateProcess();  // still running afterwards
    // Calls are kept in the order they were made. TerminateProcess has no address and is recorded
    // with an empty one.
    const std::vector<Call> expected = {
        {Kind::OpenURL, "https://example.com/velora?rate=1"},
        {Kind::OpenURL, "market://details?id=com.example.velora"},
        {Kind::TerminateProcess, ""},
    };
    EXPECT_EQ(Application::RecordedCalls(), expected);
    Application::ClearRecordedCalls();
    EXPECT_TRUE(Application::RecordedCalls().empty());
}

TEST_F(ApplicationTest, UnsafeAddressesAreRefusedWithAWarning) {
    // Covers a missing or empty scheme, a scheme that starts with a dash or a digit, nothing after
    // the colon, the file scheme in either case, and a space or line break inside the address.
    const std::vector<const char*> refused = {
        "",       "example.com", "file:///etc/passwd",  "FILE:/tmp/x", "https://a b",
        "https:", "-a:--option", "1http://example.com", ":nothing",    "https://x\n--flag",
    };
    for (const char* url : refused) {
        // A new capture for each address, so a warning about an earlier one cannot satisfy the
        // check.
        LogCapture capture;
        Application::OpenURL(url);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Refused to open")) << url;
    }
    // A refused address is not recorded either, even though the run is headless.
    EXPECT_TRUE(Application::RecordedCalls().empty());
}

// The statement runs in a child process, so leaving headless mode there does not affect this one.
// The "threadsafe" style starts that child by running the test binary again.
TEST(ApplicationDeathTest, TerminateProcessExitsAtOnceWithTheLogFlushed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Needs both exit code 0 and the logged line on the child's standard error. If
    // TerminateProcess returned, the child would not exit as expected and the test would fail.
    EXPECT_EXIT(
        {
            Application::SetHeadless(false);
            Log::Info("last words before leaving");
            Application::TerminateProcess();
            Log::Error("never reached");
        },
        ::testing::ExitedWithCode(0), "last words before leaving");
}

TEST(AnalyticsTest, EventsAreLogged) {
    LogCapture capture;
    Analytics::ReportEvent("rate_us_clicked");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Analytics event: rate_us_clicked"));
}

TEST(PlatformInfoTest, IdentityAndRunningFlag) {
    EXPECT_EQ(PlatformInfo::CurrentPlatform(), PlatformKind::Linux);  // the only platform built here
    EXPECT_FALSE(PlatformInfo::IsMobile());
    EXPECT_FALSE(PlatformInfo::IsEditor());
    EXPECT_EQ(PlatformInfo::ProductName(), "Velora");
    EXPECT_FALSE(PlatformInfo::Version().empty());

    EXPECT_TRUE(PlatformInfo::IsRunning());
    PlatformInfo::SetRunning(false);
    EXPECT_FALSE(PlatformInfo::IsRunning());
    // The flag is shared by the process, so it is set back for later tests.
    PlatformInfo::SetRunning(true);
    EXPECT_TRUE(PlatformInfo::IsRunning());
}

}  // namespace
}  // namespace Engine
