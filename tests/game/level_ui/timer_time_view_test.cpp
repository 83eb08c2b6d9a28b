// LevelTimeView: the clock text and which time each label shows.
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/ui/text.h"
#include "game/level_ui/level_time_view.h"

#include "timer_test_support.h"

namespace TimerTest {
namespace {

using TimeType = Velora::LevelTimeView::TimeType;

// Checks the static formatter on its own, so no level or label is needed here.
TEST(LevelTimeViewFormat, MinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 3725 s is 62 * 60 + 5 and reads "62:05". A negative time
    // is held at "00:00" and shows no sign.
    for (const Case& c : {Case{65, "01:05"}, Case{600, "10:00"}, Case{3725, "62:05"}, Case{0, "00:00"},
                          Case{9, "00:09"}, Case{10, "00:10"}, Case{599, "09:59"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(Velora::LevelTimeView::IntToStringTime(c.seconds), c.text) << c.seconds;
    }
}

class LevelTimeViewTest : public TimerFixture {};

TEST_F(LevelTimeViewTest, EachLabelWritesItsTimeCutToWholeSecondsWhenItBecomesActive) {
    // The fractions prove that times are cut, not rounded: 80.9 gives 01:20 and 200.7 gives 03:20.
    // FourStar has no argument here; its expected 01:30 fits the midpoint of 80.9 and 100, which
    // is 90.45, cut to 90.
    config.SetStarTimes(80.9f, 100, 150, 200.7f);
    LoadLevel();
    Tessel::Level::Instance()->SetCurrentLevelTime(65.9f);
    struct Case {
        TimeType type;
        const char* text;
    };
    for (const Case& c :
         {Case{TimeType::Current, "01:05"}, Case{TimeType::OneStar, "03:20"}, Case{TimeType::TwoStar, "02:30"},
          Case{TimeType::ThreeStar, "01:40"}, Case{TimeType::FourStar, "01:30"}, Case{TimeType::DevTime, "01:20"}}) {
        Engine::GameObject& object = Engine::GameObject::Create("Time");
        // Inactive while it is put together, so the label and the time type are in place before
        // SetActive(true) makes the view write its text.
        object.SetActive(false);
        auto& label = object.AddComponent<Engine::Text>();
        object.AddComponent<Velora::LevelTimeView>().SetTimeType(c.type);
        object.SetActive(true);
        EXPECT_EQ(label.GetText(), c.text) << static_cast<int>(c.type);
    }
}

TEST_F(LevelTimeViewTest, AMissingLabelIsLoggedAndNothingIsWritten) {
    LoadLevel();
    // The capture must exist before the view is added: the object is already active, so the error
    // is expected during AddComponent.
    Engine::LogCapture log;
    Engine::GameObject& object = Engine::GameObject::Create("Time");
    object.AddComponent<Velora::LevelTimeView>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Smth is null in LevelTimeView"));
}

}  // namespace
}  // namespace TimerTest
