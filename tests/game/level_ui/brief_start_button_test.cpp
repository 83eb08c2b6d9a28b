// The click-to-start window: shown only when its configuration's trigger completes, and its click starts the level.
#include <string>

#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/level/level_event.h"
#include "framework/level/level_trigger.h"
#include "game/level_ui/start_button.h"
#include "game/level_ui/start_game_button_event.h"
#include "game/level_ui/start_game_button_trigger.h"
#include "game/level_ui/window.h"

#include "timer_test_support.h"

namespace BriefTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;

// Listens for the button's events and counts the clicks, so a test can tell one announced click
// from two.
struct Clicks : Tessel::ListenerOwner {
    void OnStartGameButtonEvent(const Velora::StartGameButtonEvent& event) {
        if (event.EventSubtype() == Velora::StartGameButtonEventType::ClickToStart) ++count;
    }
    int count = 0;
};

class StartButtonTest : public TimerTest::TimerFixture {
protected:
    // The level configuration keeps the address of startClicked, a member of this fixture, so it
    // is wired here, before LoadButton loads the level that uses it.
    void SetUp() override {
        TimerFixture::SetUp();
        timeOver.SetEventType(LevelEventType::LevelTimeOver);
        startClicked.SetEventType(Velora::StartGameButtonEventType::ClickToStart);
        // The level starts when the window is clicked.
        config.SetLevelStartTrigger(&startClicked);
        Tessel::EventManager::Instance()->AddEventListener<Velora::StartGameButtonEvent>(
            &clicks, &Clicks::OnStartGameButtonEvent);
    }

    void TearDown() override {
        // Takes away the same owner and method pair that SetUp added, while the base fixture is
        // still up; otherwise the event manager would keep pointing at clicks after the fixture is
        // gone.
        Tessel::EventManager::Instance()->RemoveEventListener<Velora::StartGameButtonEvent>(
            &clicks, &Clicks::OnStartGameButtonEvent);
        TimerFixture::TearDown();
    }

    // The configuration offers "click to start" once the level's time runs out (a stand-in any trigger would do).
    void OfferAfterTimeOver() {
        // The field is reached by its name through the class's reflection data. Address gives an
        // untyped pointer, so the cast has to match the field's declared type exactly. Call this
        // before LoadButton, as the tests do.
        const Engine::ClassInfo& info = Velora::VeloraLevelConfig::StaticClass();
        *static_cast<Engine::Ref<Tessel::BaseTrigger>*>(
            info.FindField("_showClickToStartTrigger")->Address(info.cast(config))) = &timeOver;
    }

    void LoadButton() {
        LoadLevel("Level 7", [&](Engine::Scene& scene) {
            Engine::GameObject& root = Element("Click To Start", scene, nullptr);
            button = &root.AddComponent<Velora::StartButton>();
            window = &Element("Window", scene, &root);
            window->SetActive(false);
            button->SetWindowObject(window);
        });
    }

    // Sends the event that timeOver waits for straight through the event manager, so no test has
    // to play until the time is up.
    static void TimeOver() {
        Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(LevelEventType::LevelTimeOver));
    }

    Tessel::LevelTrigger timeOver;
    Velora::StartGameButtonTrigger startClicked;
    Clicks clicks;
    Velora::StartButton* button = nullptr;
    Engine::GameObject* window = nullptr;
};

TEST_F(StartButtonTest, WithoutATriggerTheWindowNeverShows) {
    LoadButton();
    TimeOver();
    // The frames give a window that opens late the chance to do so before the checks.
    driver.RunFrames(20);
    EXPECT_EQ(button->ShowWindowTrigger(), nullptr);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_FALSE(button->IsShowed());
}

TEST_F(StartButtonTest, ShowsWhenItsTriggerCompletesAndOneClickStartsTheLevel) {
    OfferAfterTimeOver();
    LoadButton();
    driver.RunFrames(20);
    EXPECT_FALSE(window->ActiveSelf());
    ASSERT_NE(button->ShowWindowTrigger(), nullptr);
    EXPECT_EQ(button->Config(), &config);

    TimeOver();
    // No frame runs between the event and these checks: the window has to open during the dispatch
    // itself.
    EXPECT_EQ(Velora::Window::CurrentWindow(), button);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_FALSE(Tessel::Level::Instance()->Started());

    button->Click();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(button->IsShowed());
    EXPECT_TRUE(Tessel::Level::Instance()->Started());
    // Clicking again while the window shrinks announces nothing more.
    button->Click();
    EXPECT_EQ(clicks.count, 1);
    driver.RunFrames(2);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);

    // The handler was stopped: the trigger's events no longer bring the window back.
    TimeOver();
    driver.RunFrames(2);
    EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(StartButtonTest, ADestroyedWindowNoLongerAnswersItsTrigger) {
    OfferAfterTimeOver();
    LoadButton();
    Engine::Destroy(button->GetGameObject());
    // Destruction takes effect at the end of a frame, so one has to pass before the trigger fires.
    // From then on button and window point to destroyed objects, which is why the check below asks
    // the static CurrentWindow instead.
    driver.RunFrames(1);
    TimeOver();
    driver.RunFrames(2);
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
}

}  // namespace
}  // namespace BriefTest
