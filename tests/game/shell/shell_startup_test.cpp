// The application's start-up: the start scene, the lock, the window title, the preloader over a scene change, the
// splash sequence with its skip, the debug marker and the final save at application end.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "engine/object/find.h"
#include "engine/platform/files.h"
#include "engine/platform/lock_file.h"
#include "engine/time/time.h"
#include "engine/window/display.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/profile/profile_format.h"
#include "game/shell/animated_logo.h"
#include "tests/game/shell/shell_test_support.h"

namespace ShellTest {
namespace {

using ::testing::ElementsAre;

// The scenes that became active, in order.
struct SceneLog {
    SceneLog() {
        Engine::SceneManager::SubscribeActiveSceneChanged(
            [this](const std::string&, Engine::Scene& active) { scenes.push_back(active.Name()); });
    }
    std::vector<std::string> scenes;
};

bool InScene(const char* name) { return Engine::SceneManager::ActiveSceneName() == name; }

class StartUpTest : public ShellFixture {};

TEST_F(StartUpTest, TheStartSceneTakesTheLockAndGoesOnToTheSplashThenTheMenuWithTheLocalizedTitle) {
    // Both files define the same key with different text, so the final title shows which language
    // was used.
    WriteInstalled("Localization/Default/locale.csv", "application_name_QV;Velora (default)\n");
    WriteInstalled("Localization/English/locale.csv", "application_name_QV;Velora: Valley Keepers\n");
    RegisterBoot();
    // No splash configuration is written in this test, so the splash scene has no picture to wait
    // for and moves on to the menu.
    RegisterSplash();
    RegisterMain();
    // Subscribed before the first load, so "Boot" itself is part of the recorded order.
    SceneLog log;
    Engine::SceneManager::LoadScene("Boot");
    // One frame is enough for the lock and the display settings, but the title still has to be the
    // product name at this point.
    Driver().RunFrames(1);
    EXPECT_EQ(Velora::ScreensizeManager::WindowName(), "Velora") << "the product name until the language is loaded";
    EXPECT_EQ(Engine::Display::Title(), "Velora");
    EXPECT_TRUE(Tessel::ProfileManager::HoldsInstanceLock());
    EXPECT_TRUE(Engine::Files::IsFile(Velora::VeloraPlayerProfile::ProfileFolder() / "unique.tmp"));
    EXPECT_TRUE(Engine::Display::FullScreen()) << "a new profile plays full screen";

    ASSERT_TRUE(Driver().RunUntil([] { return InScene("Main"); }, 600));
    EXPECT_THAT(log.scenes, ElementsAre("Boot", "Splash", "Main"));
    EXPECT_EQ(Velora::ScreensizeManager::WindowName(), "Velora: Valley Keepers");
    EXPECT_EQ(Engine::Display::Title(), "Velora: Valley Keepers");
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(StartUpTest, ASecondCopyFindsTheLockTakenQuitsAndTouchesNoFile) {
    const std::filesystem::path folder = Velora::VeloraPlayerProfile::ProfileFolder();
    // The test's home starts out empty, so the folder must exist before a lock file can be opened
    // in it.
    std::filesystem::create_directories(folder);
    // A second LockFile object in the same process plays the copy that is already running. It must
    // take the lock before "Boot" loads.
    Engine::LockFile firstCopy;
    ASSERT_TRUE(firstCopy.Open(folder / "unique.tmp").locked);
    RegisterBoot();
    RegisterSplash();
    Engine::SceneManager::LoadScene("Boot");
    // Sixty frames are one second at the fixture's step of 1/60 s, which gives a wrongly continued
    // start-up time to reach the splash or write a file.
    Driver().RunFrames(60);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Boot") << "no splash for the second copy";
    EXPECT_FALSE(Engine::Files::Exists(folder / "profiles.collection"));
    EXPECT_TRUE(firstCopy.IsLocked()) << "the first copy keeps running with its lock";
}

TEST_F(StartUpTest, ThePreloaderFillsHalfWhileLoadingAndClosesAboutSevenTenthsOfASecondAfterTheNewScene) {
    // Built without the screen-size manager, so the scene change below is the one this test starts
    // itself.
    RegisterBoot(false);
    Engine::SceneManager::RegisterScene("Map", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Boot");
    Driver().RunFrames(1);
    Velora::Preloader* preloader = Velora::Preloader::InstalledInstance();
    ASSERT_NE(preloader, nullptr);
    EXPECT_FALSE(preloader->OverlayShown()) << "hidden until a change starts";

    int closes = 0;
    Engine::GameObject& listener = Engine::GameObject::Create("Listener");
    // The listener has to outlive "Boot", because the close event comes after that scene has been
    // replaced.
    Engine::SceneManager::DontDestroyOnLoad(listener);
    Velora::Preloader::PreloaderCloseHandler().Add(listener, [&closes] { ++closes; });
    Tessel::SceneSwitcher::SwitchScene("Map");
    EXPECT_TRUE(preloader->OverlayShown());
    EXPECT_FLOAT_EQ(preloader->Fill(), 0.05f) << "the first progress event (0.1) at once: half of it";
    ASSERT_TRUE(Driver().RunUntil([] { return InScene("Map"); }, 120));
    // The closing time is measured from the frame in which the new scene is first seen active.
    const double active = Engine::Time::RealtimeSinceStartup();
    EXPECT_TRUE(preloader->Closing());
    // Loading progress fills the first half of the bar: 0.1 gave 0.05 above, and a finished load
    // gives 0.5. The rest fills while the preloader closes.
    EXPECT_FLOAT_EQ(preloader->Fill(), 0.5f);
    ASSERT_TRUE(Driver().RunUntil([&] { return !preloader->OverlayShown(); }, 120));
    const double closed = Engine::Time::RealtimeSinceStartup() - active;
    // The condition is checked between frames of about 0.017 s, so a tolerance of 0.04 s leaves
    // room for roughly two frames.
    EXPECT_NEAR(closed, 0.7, 0.04);
    // The fill value may run past 1 on its last step, while the bar image has to stop at exactly
    // 1.
    EXPECT_GE(preloader->Fill(), 1.0f);
    EXPECT_EQ(closes, 1);
    ASSERT_NE(preloader->Bar(), nullptr);
    EXPECT_FLOAT_EQ(preloader->Bar()->FillAmount(), 1.0f) << "the bar ends full, never above";

    Engine::LogCapture capture;
    // The cast makes an event type outside the known ones; it must be reported with its number and
    // not be silently ignored.
    Tessel::EventManager::Instance()->DispatchEvent(
        Tessel::SceneSwitcherEvent(static_cast<Tessel::SceneSwitcherEventType>(7), 0.5f));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "unknown scene switcher event 7"));
    // The callback refers to the local `closes`, so it has to be taken off before this test
    // returns.
    Velora::Preloader::PreloaderCloseHandler().Remove(listener);
}

TEST_F(StartUpTest, TheProfilesFinalSaveRunsAtApplicationEndWithThePreloaderPresent) {
    RegisterBoot();
    RegisterSplash();
    Engine::SceneManager::LoadScene("Boot");
    Driver().RunFrames(2);
    ASSERT_NE(Velora::Preloader::InstalledInstance(), nullptr);
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Changes the value in memory without asking for a save, so 17 can reach the file only through
    // the save made at shutdown.
    manager->GetActiveProfile<Velora::VeloraPlayerProfile>()->SavePersistentResourceCount("Stars", 17.0f);
    const std::filesystem::path file = Velora::VeloraPlayerProfile::ProfileFolder() / ".profile";

    Runtime().Shutdown();
    // Ending the process during the teardown could cut off the profile's save. Shutdown therefore
    // just leaves a request, which EndProcessIfRequested carries out afterwards.
    EXPECT_TRUE(Engine::Application::RecordedCalls().empty()) << "nothing ends the process inside the teardown";
    EXPECT_TRUE(Velora::Preloader::ProcessEndRequested());
    Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(file);
    ASSERT_TRUE(bytes.IsOk()) << bytes.Error();
    const Tessel::ProfileFileContent saved = GameTest::ReadContent(bytes.Value());
    ASSERT_NE(saved.profile, nullptr);
    EXPECT_EQ(saved.profile->GetPersistentResourceCount("Stars"), 17.0f) << "the final save was not cut short";

    EXPECT_TRUE(Velora::Preloader::EndProcessIfRequested());
    // In headless mode the termination is recorded instead of performed, which is why the test can
    // still inspect it.
    EXPECT_THAT(Engine::Application::RecordedCalls(),
                ElementsAre(Engine::Application::RecordedCall{Engine::Application::CallKind::TerminateProcess, ""}));
}

TEST_F(StartUpTest, TheDebugMarkerTurnsCheatsOnAndBothLinesAreLogged) {
    // The pass without the marker must come first, because the file written for the second pass is
    // not removed in between.
    for (const bool present : {false, true}) {
        // The file is empty: its presence alone turns the cheats on.
        if (present) WriteInstalled("VeloraWantsToCheat", "");
        // A new capture for each pass keeps lines logged in the first pass from satisfying the
        // checks of the second.
        Engine::LogCapture capture;
        EXPECT_EQ(Velora::SplashManager::CheckCheatsMarker(Installed()), present);
        EXPECT_TRUE(
            capture.Contains(Engine::LogLevel::Error, "CHEATS Path: " + (Installed() / "VeloraWantsToCheat").string()));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, present ? "Gile.Exist: True" : "Gile.Exist: False"));
        EXPECT_EQ(Tessel::Cheats::Enabled(), present);
    }
}

class SplashTest : public ShellFixture {
protected:
    void SetUp() override {
        // The base set-up must run first, since it points VELORA_HOME at the private folder that
        // the files below are written under.
        ShellFixture::SetUp();
        WritePicture("first.png", 640, 360);
        WritePicture("second.png", 320, 200);
        WriteInstalled("Splash/config.csv",
                       "# our cards\r\n\r\nfirst.png;2.5;True\r\nsecond.png;2;False\r\n../escape.png;1;False\r\n");
        RegisterSplash();
        RegisterMain();
    }

    // Starts the splash scene and runs until the first picture shows; returns the time it showed.
    double StartSplash() {
        Engine::SceneManager::LoadScene("Splash");
        // The scene's objects have to exist before the manager and the logo can be looked up.
        Driver().RunFrames(1);
        manager = Engine::FindObjectOfType<Velora::SplashManager>();
        logo = Engine::FindGameObject("Canvas/Splash Manager/Logo")->GetComponent<Engine::UiImage>();
        EXPECT_TRUE(Driver().RunUntil([this] { return Showing() == "first.png"; }, 60));
        return Engine::Time::RealtimeSinceStartup();
    }
    [[nodiscard]] std::string Showing() const {
        const Velora::SplashImage* shown = manager != nullptr ? manager->Showing() : nullptr;
        return shown != nullptr ? shown->ImageName : std::string();
    }
    // Runs until `name` shows (or the menu is active for ""), returns the real time then.
    double RunUntilShowing(const std::string& name) {
        // The scene check comes before Showing(), because the manager is destroyed with the splash
        // scene and its pointer must not be used after that.
        EXPECT_TRUE(Driver().RunUntil(
            [&] { return name.empty() ? InScene("Main") : (InScene("Splash") && Showing() == name); }, 1200))
            << name;
        return Engine::Time::RealtimeSinceStartup();
    }

    // Both pointers are set by StartSplash and are valid only while the splash scene is loaded.
    Velora::SplashManager* manager = nullptr;
    Engine::UiImage* logo = nullptr;
};

TEST_F(SplashTest, TwoPicturesShowForTheirTimesThenTheMainMenuFollows) {
    Engine::LogCapture capture;
    const double first = StartSplash();
    EXPECT_EQ(logo->GetColor().a, 1.0f);
    const auto* rect = logo->GetGameObject().GetComponent<Engine::RectTransform>();
    const auto* screen = manager->GetGameObject().GetComponent<Engine::RectTransform>();
    // The 640 × 360 picture is marked True in the configuration, so it grows to the 1920 × 1080 of
    // the splash element.
    EXPECT_EQ(rect->SizeDelta().x, screen->GetRect().width) << "a stretched picture takes the screen's rectangle";
    EXPECT_EQ(rect->SizeDelta().y, screen->GetRect().height);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "config.csv line 5"))
        << "the line naming a picture outside the folder is skipped";

    const double second = RunUntilShowing("second.png");
    EXPECT_NEAR(second - first, 2.5 + 1.0, 0.05) << "its time, then the 0.5 s fade within 1 s";
    EXPECT_EQ(rect->SizeDelta().x, 320.0f) << "a picture that does not stretch keeps its own size";
    EXPECT_EQ(rect->SizeDelta().y, 200.0f);
    const double menu = RunUntilShowing("");
    // The last picture takes 2 + 1 = 3 s; the wider tolerance also has to cover the change to the
    // menu scene.
    EXPECT_NEAR(menu - second, 2.0 + 1.0, 0.2);
}

TEST_F(SplashTest, AClickFadesThePictureOutInAFifthOfASecondAndTheNextShowsForItsFullTime) {
    StartSplash();
    // The click comes 1 s into a picture due to show for 2.5 s, so an early change can only come
    // from the click.
    Driver().RunSeconds(1.0);
    manager->ClickSplash();
    const double clicked = Engine::Time::RealtimeSinceStartup();
    EXPECT_FALSE(manager->CanSkip());
    Driver().RunSeconds(0.1);
    manager->ClickSplash();  // ignored: the fade is running
    // Halfway through the 0.2 s fade the alpha should be near 0.5; the bounds leave a margin for
    // frame timing.
    EXPECT_LT(logo->GetColor().a, 0.75f);
    EXPECT_GT(logo->GetColor().a, 0.25f);
    const double second = RunUntilShowing("second.png");
    // Measured from the first click: had the second one restarted the fade, this would be about
    // 0.3 s.
    EXPECT_NEAR(second - clicked, 0.2, 0.04);
    EXPECT_TRUE(manager->CanSkip());
    EXPECT_EQ(logo->GetColor().a, 1.0f);
    const double menu = RunUntilShowing("");
    EXPECT_NEAR(menu - second, 2.0 + 1.0, 0.2) << "the second picture was not skipped by the click during the fade";
}

TEST_F(SplashTest, WithoutAConfigurationTheSplashGoesStraightToTheMenu) {
    // SetUp wrote this file, so it is removed before the scene loads. The pictures stay, which
    // shows that the configuration, not the folder's contents, decides what is shown.
    std::filesystem::remove(Installed() / "Splash" / "config.csv");
    Engine::SceneManager::LoadScene("Splash");
    ASSERT_TRUE(Driver().RunUntil([] { return InScene("Main"); }, 60));
}

}  // namespace
}  // namespace ShellTest
