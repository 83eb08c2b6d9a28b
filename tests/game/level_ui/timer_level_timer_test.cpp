// LevelTimer: star markers, the draining bar, warnings, lost stars and the hard-mode time-out per difficulty.
#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/core/prefabs_cache.h"
#include "framework/level/level_event.h"
#include "game/level_ui/level_timer.h"

#include "timer_test_support.h"

namespace TimerTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;

// Drives a LevelTimer through chosen level times and checks its stars, bar, warning and time-out
// events. A test sets the star times in `config` and then calls LoadTimer, which stores the game
// mode, builds the level and starts listening for time-outs. After that At() moves the clock and
// runs a frame, and the helpers read the result from the timer's objects.
class LevelTimerTest : public TimerFixture {
protected:
    // Loads a level for `gameMode` with the timer: a 400-unit bar (pivot at its bottom) and particles on a
    // 300-unit parent.
    void LoadTimer(int gameMode) {
        // The mode is stored before the level loads, because the timer takes its rules from it on
        // starting.
        Profile().SetGameMode(gameMode);
        Engine::GameObject& starTemplate = MakeTemplate("Star", 41);
        warning = Sound(60.0);
        starOff = Sound(1.0);
        LoadLevel("Level 10", [&](Engine::Scene& scene) {
            // A scene holds its own pool: one made on demand is not remade in a scene loaded after it.
            Engine::GameObject::Create("Cache", scene).AddComponent<Tessel::PrefabsCache>();
            Engine::GameObject& root = Engine::GameObject::Create("Timer", scene);
            auto& timer = root.AddComponent<Velora::LevelTimer>();
            // The bar must remain the first child of the timer: Fill() and the check of the
            // markers' parent both find it as Child(0).
            Engine::GameObject& bar = Element("Bar", scene, &root, {40, 400});
            // With the pivot at the bottom, local height 0 is the lower end of the bar and 400 the
            // upper, so a marker's y equals its share of the bar times 400.
            bar.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.0f});
            auto& image = bar.AddComponent<Engine::UiImage>();
            image.SetType(Engine::UiImage::Type::Filled);
            Engine::GameObject& edge = Element("Edge", scene, &root, {40, 300});
            Engine::GameObject& particles = Element("Particles", scene, &edge, {10, 10});
            timer.SetProgressBar(&image);
            timer.SetParticles(particles.GetComponent<Engine::RectTransform>());
            timer.SetStarPrefab(starTemplate.GetComponent<Tessel::CachablePrefab>());
            timer.TimeIsUpSound() = warning;
            timer.StarOffSound() = starOff;
        });
        // Sets the fixture's member; the `timer` inside the lambda is a local reference of the
        // same name.
        timer = Velora::LevelTimer::InstalledInstance();
        // A failed assertion leaves LoadTimer but not the calling test, which then goes on with a
        // null timer.
        ASSERT_NE(timer, nullptr);
        Tessel::EventManager::Instance()->AddEventListener<LevelEvent>(&levelEvents, &EventLog::OnLevelEvent);
    }

    // Runs one frame at level time `seconds`.
    void At(float seconds) {
        Tessel::Level::Instance()->SetCurrentLevelTime(seconds);
        driver.RunFrames(1);
    }

    [[nodiscard]] float Fill() const {
        return timer->GetGameObject().Child(0).GetComponent<Engine::UiImage>()->FillAmount();
    }

    // at() throws on an index past the last marker, so a missing marker shows up as a failure
    // instead of an invalid read.
    [[nodiscard]] Engine::Animator* Marker(std::size_t index) const {
        return timer->StarMarkers().at(index)->GetComponent<Engine::Animator>();
    }

    struct EventLog : Tessel::ListenerOwner {
        void OnLevelEvent(const LevelEvent& event) {
            if (event.EventSubtype() == LevelEventType::LevelTimeOver) ++timeOvers;
        }
        int timeOvers = 0;
    };

    Tessel::AudioData warning;
    Tessel::AudioData starOff;
    Velora::LevelTimer* timer = nullptr;
    EventLog levelEvents;
};

// One expected state: the stars left and whether the warning is on after the frame at `time`.
struct Step {
    float time;
    std::size_t starsLeft;
    bool warned;
};

// The stars end at 120, 180 and 240 s, so the warnings start at 90, 150 and 210 s. The bar spans
// the 240 s of the last star, which puts the markers at 1 - 120/240 = 0.5 and 1 - 180/240 = 0.25.
TEST_F(LevelTimerTest, NormalModeWarnsThirtySecondsBeforeEachStarAndLosesItAfterItsTime) {
    config.SetStarTimes(60, 120, 180, 240);
    LoadTimer(1);

    ASSERT_EQ(timer->StarMarkers().size(), 3u);
    EXPECT_FLOAT_EQ(timer->ThreeStarsNormalized(), 0.5f);
    EXPECT_FLOAT_EQ(timer->TwoStarsNormalized(), 0.25f);
    std::vector<float> heights;
    for (const auto& marker : timer->StarMarkers()) {
        heights.push_back(marker->GetTransform().LocalPosition().y);
        EXPECT_EQ(marker->Parent(), &timer->GetGameObject().Child(0)) << "markers ride on the bar";
        EXPECT_EQ(marker->GetComponent<Engine::RectTransform>()->Pivot(), (Engine::Vec2{0.0f, 0.5f}));
    }
    EXPECT_EQ(heights, (std::vector<float>{200.0f, 100.0f, 0.0f})) << "at 50 %, 25 % and the bottom of the bar";
    EXPECT_TRUE(timer->StarMarkers()[0]->ActiveSelf());
    EXPECT_FALSE(timer->StarMarkers()[2]->ActiveSelf()) << "the one-star marker is hidden";

    // The times lie one second to either side of each threshold: 89 and 91 around the warning at
    // 90, 119 and 121 around the loss at 120. At 300 the timer is long spent and must stay as it
    // was.
    const std::vector<Step> steps = {{89, 3, false},  {91, 3, true},  {119, 3, true},  {121, 2, false},
                                     {149, 2, false}, {151, 2, true}, {179, 2, true},  {181, 1, false},
                                     {209, 1, false}, {211, 1, true}, {241, 0, false}, {300, 0, false}};
    // A copy of the handle is kept because by 121 s the timer has ended that warning; the copy
    // still lets the test ask whether the sound plays.
    Velora::UiSoundHandle firstWarning;
    for (const Step& step : steps) {
        At(step.time);
        EXPECT_EQ(timer->StarsLeft(), step.starsLeft) << "at " << step.time << " s";
        EXPECT_EQ(timer->WarningStarted(), step.warned) << "at " << step.time << " s";
        // Comparing floats for equality is exact here, since small whole numbers such as 91 have
        // no rounding error.
        if (step.time == 91) {
            firstWarning = *timer->WarningSound();
            EXPECT_TRUE(firstWarning.IsPlaying());
        }
        if (step.time == 121) {
            EXPECT_FALSE(firstWarning.IsPlaying()) << "losing the star stops its warning";
            EXPECT_EQ(Marker(0)->GetCurrentStateInfo().name, "Disappear");
            EXPECT_EQ(Marker(1)->GetCurrentStateInfo().name, "Shown");
            // At 121 s the bar holds 1 - 121/240 = 0.496, which is within the tolerance of 0.5.
            EXPECT_NEAR(Fill(), 0.5f, 0.01f);
        }
        if (step.time == 181) {
            EXPECT_EQ(Marker(1)->GetCurrentStateInfo().name, "Disappear");
        }
    }
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_EQ(levelEvents.timeOvers, 0) << "normal mode never runs out of time";
}

// The four-star time is the three-star time less 10 s, here 100 - 10 = 90, and hard mode ends
// there with its one star. The warning still follows the one-star time, 200 - 30 = 170 s, so the
// level runs out before it is due.
TEST_F(LevelTimerTest, HardModeRunsOverTheFourStarTimeWithoutAnEarlierWarning) {
    config.SetStarTimes(60, 100, 150, 200);
    LoadTimer(2);

    ASSERT_EQ(timer->StarMarkers().size(), 1u);
    EXPECT_FLOAT_EQ(timer->StarMarkers()[0]->GetTransform().LocalPosition().y, 0.0f);
    At(45);
    // 1 - 45/90 = 0.5. Measured against the one-star time of 200 s, the bar would still be at
    // 0.775.
    EXPECT_NEAR(Fill(), 0.5f, 0.01f) << "the bar spans the 90 s of the four-star time";
    for (const Step& step : std::vector<Step>{{80, 1, false}, {89.5f, 1, false}}) {
        At(step.time);
        EXPECT_EQ(timer->StarsLeft(), step.starsLeft);
        EXPECT_EQ(timer->WarningStarted(), step.warned) << "with one star left the warning waits for 170 s";
    }
    EXPECT_EQ(levelEvents.timeOvers, 0);
    At(90.5f);
    EXPECT_EQ(timer->StarsLeft(), 0u);
    EXPECT_EQ(levelEvents.timeOvers, 1);
    EXPECT_EQ(Marker(0)->GetCurrentStateInfo().name, "Disappear");
    // 175 s lies past the warning time of 170 s, so a timer that still ran would start its warning
    // here. The count of time-outs must stay at one as well.
    At(175);
    EXPECT_FALSE(timer->WarningStarted()) << "a spent timer does nothing more";
    EXPECT_EQ(levelEvents.timeOvers, 1);
}

// 500 s is beyond every star time, so a timer that was hidden but still running would be caught by
// the last checks.
TEST_F(LevelTimerTest, EasyModeHidesTheTimer) {
    config.SetStarTimes(60, 100, 150, 200);
    LoadTimer(0);
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
    EXPECT_EQ(timer->StarsLeft(), 0u);
    At(500);
    EXPECT_EQ(levelEvents.timeOvers, 0);
    EXPECT_FALSE(timer->WarningStarted());
}

// Both rows make the bar's time span zero or negative: 8 - 10 = -2 s in hard mode and 0 s in
// normal mode. A plain 0/0 would give NaN, which would spread into the shares and the marker
// heights.
TEST_F(LevelTimerTest, TimesAtOrBelowZeroGiveAnEmptyBarNeverNaN) {
    struct Case {
        int gameMode;
        float three, two, one;
    };
    // Hard mode with a three-star time of 8 s has a four-star time of −2 s; a one-star time of 0 s divides by 0.
    for (const Case& c : {Case{2, 8, 20, 30}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(c.gameMode);
        config.SetStarTimes(0, c.three, c.two, c.one);
        LoadTimer(c.gameMode);
        EXPECT_FALSE(std::isnan(timer->ThreeStarsNormalized()));
        EXPECT_FALSE(std::isnan(timer->TwoStarsNormalized()));
        for (const auto& marker : timer->StarMarkers())
            EXPECT_FALSE(std::isnan(marker->GetTransform().LocalPosition().y));
        // Even a moment after the start the bar must read exactly 0, because a span of zero or
        // less leaves nothing to drain.
        At(0.5f);
        EXPECT_FLOAT_EQ(Fill(), 0.0f);
    }
}

// Two ways of leaving the current rules are covered. A change of difficulty builds new markers and
// counts stars afresh, and completing the level stops the timer for good.
TEST_F(LevelTimerTest, ChangingTheDifficultyStartsOverAndCompletionSpendsTheTimer) {
    config.SetStarTimes(60, 120, 180, 240);
    LoadTimer(1);
    // The reference turns false once its object is destroyed, so it can be tested safely after the
    // markers have been replaced.
    const Engine::Ref<Engine::GameObject> oldMarker = timer->StarMarkers()[0];
    At(130);
    ASSERT_EQ(timer->StarsLeft(), 2u);

    Profile().SetGameMode(2);
    timer->OnDifficultyChange();
    // Under hard rules the time-out is at 120 - 10 = 110 s, so at 50 s the single star is still
    // there.
    At(50);
    EXPECT_FALSE(oldMarker) << "markers of the earlier rules are gone";
    EXPECT_EQ(timer->StarsLeft(), 1u);

    Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(LevelEventType::LevelComplete));
    // 200 s is well past the 110 s limit; without the completion event this frame would report a
    // time-out.
    At(200);
    EXPECT_EQ(levelEvents.timeOvers, 0) << "a complete level does not run out of time";
}

// Mute() is called before any warning exists, so the timer has to remember it and apply it when
// the sound starts. At 95 s the first warning, due at 120 - 30 = 90 s, is running.
TEST_F(LevelTimerTest, AMutedTimerStartsAndKeepsItsWarningMuted) {
    config.SetStarTimes(60, 120, 180, 240);
    LoadTimer(1);
    timer->Mute();
    At(95);
    ASSERT_TRUE(timer->WarningStarted());
    EXPECT_TRUE(timer->WarningSound()->IsMuted());
    // Unmuting acts on the warning that is already playing, with no new frame in between.
    timer->UnMute();
    EXPECT_FALSE(timer->WarningSound()->IsMuted());
}

}  // namespace
}  // namespace TimerTest
