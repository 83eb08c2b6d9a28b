// Windows: the class-wide stack (options over the pause menu and back), the backdrop's fade, the pause menu's
// pausing, focus handling and scene changes.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/object/find.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"
#include "framework/core/scene_switcher.h"
#include "game/level_ui/black_rect.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/level_timer.h"
#include "game/level_ui/window.h"

#include "timer_test_support.h"

namespace TimerTest {
namespace {

class WindowsTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        LoadWindows();
    }

    // Builds the backdrop, the pause menu and the options window, and resets the members to the
    // new objects. It is separate from SetUp because the next-level test leaves this scene and has
    // to load it again.
    void LoadWindows() {
        LoadLevel("Level 10", [&](Engine::Scene& scene) {
            Engine::GameObject& backdropObject = Element("Backdrop", scene, nullptr);
            backdrop = &backdropObject.AddComponent<Velora::BlackRect>();
            backdropImage = &backdropObject.AddComponent<Engine::UiImage>();
            backdrop->SetImage(backdropImage);
            // Must stay the backdrop's first child, since that is the one the first window
            // switches off.
            intro = &Element("Intro", scene, &backdropObject);

            Engine::GameObject& pause = Element("Pause", scene, nullptr);
            menu = &pause.AddComponent<Velora::LevelMenu>();
            menuPanel = &Element("PausePanel", scene, &pause);
            menuPanel->SetActive(false);
            menu->SetWindowObject(menuPanel);

            Engine::GameObject& optionsObject = Element("Options", scene, nullptr);
            options = &optionsObject.AddComponent<Velora::Window>();
            optionsPanel = &Element("OptionsPanel", scene, &optionsObject);
            optionsPanel->SetActive(false);
            options->SetWindowObject(optionsPanel);
            // Without this link the pause menu would have no window to open from Options().
            menu->SetOptionsWindow(options);
        });
    }

    // Long enough for every 0.1 s window animation.
    void Animate() { driver.RunFrames(3); }

    // Being active is not enough: a window still growing is active at a scale below 1, so full
    // scale is what tells that the opening has finished.
    [[nodiscard]] static bool Shown(const Engine::GameObject& panel) {
        return panel.ActiveSelf() && panel.GetTransform().LocalScale().x == 1.0f;
    }

    Velora::BlackRect* backdrop = nullptr;
    Engine::UiImage* backdropImage = nullptr;
    Engine::GameObject* intro = nullptr;
    Velora::LevelMenu* menu = nullptr;
    Engine::GameObject* menuPanel = nullptr;
    Velora::Window* options = nullptr;
    Engine::GameObject* optionsPanel = nullptr;
};

TEST_F(WindowsTest, OptionsOverThePauseMenuHideItAndClosingThemBringsItBack) {
    menu->Show();
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), menu);
    EXPECT_TRUE(Shown(*menuPanel));
    EXPECT_TRUE(menu->AnimationComplete());

    menu->Options();
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), options);
    // The menu is the one hidden window: it waits below the options and is brought back when they
    // close.
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 1u);
    EXPECT_FALSE(menuPanel->ActiveSelf()) << "the covered menu is hidden";
    EXPECT_TRUE(Shown(*optionsPanel));

    options->Close();
    Animate();
    EXPECT_FALSE(optionsPanel->ActiveSelf());
    EXPECT_EQ(Velora::Window::CurrentWindow(), menu);
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 0u);
    EXPECT_TRUE(Shown(*menuPanel)) << "the menu comes back";

    menu->Close();
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_FALSE(menuPanel->ActiveSelf());
}

TEST_F(WindowsTest, DestroyingAnyWindowEmptiesTheStack) {
    menu->Show();
    menu->Options();
    Animate();
    ASSERT_EQ(Velora::Window::HiddenWindowsCount(), 1u);
    // The stack belongs to the class, not to a scene object. Destroying the upper window must also
    // drop the hidden menu from it, even though the menu itself still exists.
    Engine::Destroy(options->GetGameObject());
    driver.RunFrames(1);
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 0u);
}

TEST_F(WindowsTest, TheFirstWindowFadesTheBackdropOnce) {
    // The options window is used because the pause menu sets the time scale to 0, and the fade's
    // delay counts game time.
    options->Show();
    EXPECT_FALSE(intro->ActiveSelf()) << "the backdrop's first child goes at once";
    EXPECT_TRUE(backdrop->HidePending()) << "the fade waits 0.1 s of game time";
    EXPECT_EQ(backdropImage->GetColor().a, 1.0f);
    // One second covers both the 0.1 s wait and the fade itself. Afterwards the image is
    // transparent and also disabled.
    driver.RunSeconds(1.0f);
    EXPECT_EQ(backdropImage->GetColor(), (Engine::Color{1, 1, 1, 0}));
    EXPECT_FALSE(backdropImage->Enabled());

    // Switched on again by hand, so that the check after the next window shows the child being
    // hidden a second time, not left over from the first.
    intro->SetActive(true);
    options->Close();
    Animate();
    menu->Show();
    EXPECT_FALSE(intro->ActiveSelf());
}

TEST_F(WindowsTest, ThePauseMenuStopsLevelTimeWhileItOpensInRealTime) {
    // The level has to be started and its clock running, otherwise an unchanged time after Show()
    // would prove nothing.
    driver.RunSeconds(2.0f);
    Tessel::Level& level = *Tessel::Level::Instance();
    ASSERT_TRUE(level.Started());
    const float before = level.CurrentLevelTime();

    menu->Show();
    EXPECT_TRUE(level.Paused());
    Animate();
    EXPECT_TRUE(Shown(*menuPanel)) << "the menu opens while scaled time stands still";
    EXPECT_EQ(level.CurrentLevelTime(), before);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Velora::LevelTimer::InstalledInstance()->IsMuted());

    menu->Close();
    // Checked before any frame runs: Close() resumes the level at once and does not wait for the
    // closing animation.
    EXPECT_FALSE(level.Paused());
    EXPECT_FALSE(Velora::LevelTimer::InstalledInstance()->IsMuted());
    driver.RunSeconds(1.0f);
    EXPECT_FALSE(menuPanel->ActiveSelf());
    // Half a second of slack under the full second that ran, so the check does not depend on exact
    // frame steps.
    EXPECT_GT(level.CurrentLevelTime(), before + 0.5f);
}

TEST_F(WindowsTest, LosingFocusOpensTheMenuSilencesAndFinishesAnimations) {
    driver.RunSeconds(2.0f);
    runtime.NotifyFocus(false);
    EXPECT_EQ(Velora::Window::CurrentWindow(), menu);
    EXPECT_TRUE(Tessel::Level::Instance()->Paused());
    // No frame has run since the focus was lost, so full scale here means the opening tween was
    // completed inside NotifyFocus.
    EXPECT_TRUE(Shown(*menuPanel)) << "running tweens are completed at once";
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);

    runtime.NotifyFocus(true);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    runtime.NotifyFocus(false);
    // The menu is still open from the first loss. Showing another window over it would have hidden
    // it and raised this count to 1.
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 0u) << "a paused level does not open the menu again";
}

TEST_F(WindowsTest, NextLevelRecordsAnUnfinishedLevelAsCompleteWithNoStarsAndGoesToTheMap) {
    // An empty scene is enough as the target of the switch.
    Engine::SceneManager::RegisterScene("Map", [](Engine::Scene&) {});
    struct Case {
        bool complete;
        int stars;
        int expectedStars;
    };
    // The first case turns an unfinished level into a complete one with 0 stars; the second shows
    // that a result of 3 stars is left as it was.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 3, 3}}) {
        // The first case ends on the map, so the second needs the level and its menu again.
        if (Engine::SceneManager::GetActiveScene().Name() != "Level 10") LoadWindows();
        // Clear before fetching `result`: the reference points into these results and the previous
        // case's entry must not carry over.
        Profile().GetLevelResults().clear();
        Velora::LevelResult& result = Profile().GetLevelResult("Level 10");
        result.SetComplete(c.complete);
        result.SetStarsCount(c.stars);

        menu->NextLevel();
        const Velora::LevelResult& after = Profile().GetLevelResult("Level 10");
        EXPECT_TRUE(after.Complete());
        EXPECT_EQ(after.StarsCount(), c.expectedStars);
        EXPECT_EQ(Profile().GetPersistentResourceCount("Stars"), 0.0f) << "skipping pays nothing";
        // The switch goes on after NextLevel() returns, so the active scene is compared once it
        // has ended. The result is checked earlier because it is recorded at once.
        driver.RunUntil([] { return !Tessel::SceneSwitcher::IsSwitching(); }, 120);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Map");
    }
}

}  // namespace
}  // namespace TimerTest
