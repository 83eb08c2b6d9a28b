// The level briefing: goal-line and developer-time texts, the real-time delay before it opens, and the close that
// adds the briefing token and starts a level waiting for it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/event_manager.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/level/level_event.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_trigger.h"
#include "framework/localization/localization_key.h"
#include "game/level_ui/briefing.h"
#include "game/level_ui/briefing_dev_time.h"
#include "game/level_ui/briefing_goal.h"
#include "game/level_ui/window.h"

#include "timer_test_support.h"

namespace BriefTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;

// U+00A0 in UTF-8.
const std::string kNbsp = "\xC2\xA0";

// Sets an authored field the class has no setter for (the field of `object`'s class or of a base).
template <class V>
void SetField(Engine::Object& object, const char* field, V value) {
    // The search goes from the object's own class up through its bases and takes the first field
    // of that name. The address is cast without a check, so V must be exactly the field's type: a
    // text field needs a std::string, since a bare literal would make V a character pointer.
    for (const Engine::ClassInfo* info = object.GetClass(); info != nullptr; info = info->base) {
        for (const auto& own : info->ownFields) {
            if (own->Name() != field) continue;
            *static_cast<V*>(own->Address(info->cast(object))) = std::move(value);
            return;
        }
    }
    // A misspelled name fails the test, but FAIL leaves only this function and the caller runs on.
    FAIL() << "no field " << field;
}

// The trigger and the sprite stay with the caller and must outlive the goal.
std::unique_ptr<Tessel::LevelGoal> Goal(Tessel::BaseTrigger* trigger, const std::string& description,
                                        Engine::Sprite* sprite = nullptr) {
    auto goal = std::make_unique<Tessel::LevelGoal>();
    goal->SetTrigger(trigger);
    // The text is wrapped in a LocalizationKey because SetField needs the field's exact type; the
    // sprite reference below is wrapped for the same reason.
    SetField(*goal, "_goalDescription", Tessel::LocalizationKey(description));
    if (sprite != nullptr) SetField(*goal, "_sprite", Engine::Ref<Engine::Sprite>(sprite));
    return goal;
}

// A level built in code with a briefing window (four goal lines, a developer-time line) and a start trigger that
// waits for the briefing token, as every chapter I level does.
class BriefingTest : public TimerTest::TimerFixture {
protected:
    // Only data that the level reads is prepared here; each test adds its own win conditions and
    // then loads.
    void SetUp() override {
        TimerFixture::SetUp();
        token.SetName("Briefing");
        briefingRead.SetResource(&token);
        briefingRead.SetResourceCountComparer(
            Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, 1.0f));
        // The level starts once it holds at least 1 token, and closing the briefing is what adds
        // it.
        config.SetLevelStartTrigger(&briefingRead);
        // The first value is the developer time; its fraction is cut off on display, so 125.9 s
        // reads 02:05 and not 02:06.
        config.SetStarTimes(125.9f, 150.0f, 200.0f, 300.0f);
        SetField(config, "_levelNum", std::string("7"));
        threeTimeOuts.SetEventType(LevelEventType::LevelTimeOver);
        // The needed count of 3 is the number after the slash in the goal texts.
        threeTimeOuts.SetNeededCount(3);
        gold.SetName("Gold");
        Gold(5.0f);
    }

    // This changes the one trigger that all gold goals share, so it must be called before the text
    // of a goal is made.
    void Gold(float count) {
        fiveGold.SetResource(&gold);
        fiveGold.SetResourceCountComparer(
            Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, count));
    }

    // Win conditions have to be in the configuration before this call if the briefing is to open
    // by itself and show them.
    void LoadBriefing() {
        LoadLevel("Level 7", [&](Engine::Scene& scene) {
            Engine::GameObject& root = Element("Briefing", scene, nullptr);
            briefing = &root.AddComponent<Velora::Briefing>();
            Engine::GameObject& window = Element("Window", scene, &root);
            // The window begins hidden, so finding it active later proves that the briefing opened
            // it.
            window.SetActive(false);
            briefing->SetWindowObject(&window);
            briefing->title = &Element("Title", scene, &window).AddComponent<Engine::Text>();
            for (int i = 0; i < 4; ++i) {
                Engine::GameObject& line = Element("Goal " + std::to_string(i + 1), scene, &window);
                // Lines begin hidden too, so an active line is one that showing the briefing has
                // filled.
                line.SetActive(false);
                auto& goal = line.AddComponent<Velora::BriefingGoal>();
                auto& label = Element("Text", scene, &line).AddComponent<Engine::Text>();
                // The marker text shows whether a line was written to at all.
                label.SetText("untouched");
                goal.SetParts(&Element("Icon", scene, &line).AddComponent<Engine::UiImage>(), &label);
                briefing->goals.emplace_back(&goal);
            }
            Engine::GameObject& devLine = Element("Developer Time", scene, &window);
            devLine.SetActive(false);
            briefing->briefingDevTime = &devLine.AddComponent<Velora::BriefingDevTime>();
            briefing->briefingDevTime->SetText(&Element("Text", scene, &devLine).AddComponent<Engine::Text>());
            briefing->briefingResource = &token;
        });
        // The subscription is made after loading because the briefing that owns it exists only
        // then. A test that loads again subscribes for the new briefing.
        Velora::Briefing::BriefingCloseHandler().Add(*briefing, [this] { ++closes; });
    }

    // Frames of the fixture's 0.1 s until the briefing is open (at most `limit`); how many ran.
    int FramesUntilShown(int limit) {
        int frames = 0;
        // The limit ends the loop when the briefing does not open; the result then equals `limit`,
        // which the callers' range checks reject.
        while (Velora::Briefing::Shown() == nullptr && frames < limit) {
            driver.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    static std::string TextOf(const Velora::BriefingGoal& goal) { return goal.text->GetText(); }

    Tessel::Resource token;
    Tessel::ResourceValueTrigger briefingRead;
    Tessel::LevelTrigger threeTimeOuts;
    Tessel::Resource gold;
    Tessel::ResourceValueTrigger fiveGold;
    // It points into the loaded scene and is replaced by each LoadBriefing, so it must not be kept
    // across loads.
    Velora::Briefing* briefing = nullptr;
    int closes = 0;
};

struct GoalCase {
    const char* name;
    // 0: a count of three level time-outs with one done; otherwise a resource goal on that count of gold.
    float goldCount;
    std::string expected;
};

// The texts come from a static function, so a level without a briefing window is enough.
TEST_F(BriefingTest, GoalLinesShowTheAmountAskedForAsTheBriefingWrites) {
    LoadLevel("Level 7");
    const std::vector<GoalCase> cases{
        {"counted: current and needed, non-breaking blanks round the slash", 0.0f,
         "goal_counted (1" + kNbsp + "/" + kNbsp + "3)"},
        {"resource count 5: nothing counted yet, ordinary blanks", 5.0f, "goal_gold (0 / 5)"},
        {"resource count 2.5 keeps its fraction", 2.5f, "goal_gold (0 / 2.5)"},
        {"resource count 1: the description alone", 1.0f, "goal_gold"},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Gold(c.goldCount);
        // A count of 0 selects the event-counting goal; the other cases use gold with the amount
        // just set.
        const std::unique_ptr<Tessel::LevelGoal> goal =
            c.goldCount == 0.0f ? Goal(&threeTimeOuts, "goal_counted") : Goal(&fiveGold, "goal_gold");
        // Listening has to begin before the event is sent, so that the counting goal stands at 1
        // of 3. The gold goals do not react to a time-over and stay at 0.
        goal->StartListen();
        Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(LevelEventType::LevelTimeOver));
        EXPECT_EQ(Velora::BriefingGoal::GoalText(*goal), c.expected);
        // The next case may use the same trigger, so this goal stops listening before it is
        // destroyed.
        goal->StopListen();
    }
}

TEST_F(BriefingTest, AGoalLineTakesTheConditionsPictureOrKeepsItsOwn) {
    Engine::Sprite goalPicture;
    config.AddWinCondition(Goal(&threeTimeOuts, "goal_pictured", &goalPicture));
    config.AddWinCondition(Goal(&fiveGold, "goal_plain"));
    LoadBriefing();
    Engine::Sprite own;
    // Each line gets a known picture before Show, so a replaced one can be told from one left
    // alone.
    for (auto& goal : briefing->goals) goal->image->SetSprite(&own);
    // Calling Show directly skips the opening delay.
    briefing->Show();
    EXPECT_EQ(briefing->goals[0]->image->GetSprite(), &goalPicture);
    // The second condition has no sprite, and that must not clear the line's own picture.
    EXPECT_EQ(briefing->goals[1]->image->GetSprite(), &own);
}

TEST_F(BriefingTest, DeveloperTimeIsTruncatedToWholeSecondsInBoldAfterTheLabel) {
    Velora::BriefingDevTime line;
    // 125.9 is cut to 125 = 2 × 60 + 5. An hour stays in minutes as 60:00, and a negative time is
    // shown as zero.
    const std::vector<std::pair<float, std::string>> cases{
        {125.9f, "UI_dev_time <b>02:05</b>"},  {59.99f, "UI_dev_time <b>00:59</b>"}, {0.0f, "UI_dev_time <b>00:00</b>"},
        {3600.0f, "UI_dev_time <b>60:00</b>"}, {-3.0f, "UI_dev_time <b>00:00</b>"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(line.TimeText(seconds), expected) << seconds;
    line.key = "UI_record";
    EXPECT_EQ(line.TimeText(61.0f), "UI_record <b>01:01</b>");
}

TEST_F(BriefingTest, OpensAfterOneAndAHalfSecondsOfRealTimeWhateverTheGameSpeed) {
    // At scale 0 game time stands still, and at scale 3 it would reach 1.5 s after 5 frames; the
    // same frame count in all three rounds proves that real time is used.
    for (const float timeScale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(timeScale);
        LoadBriefing();
        Engine::Time::SetTimeScale(timeScale);
        // The fixture's frames are 0.1 s of real time: closed through the 15th frame, open after the 16th at the
        // latest (the wait may end on the frame that reaches 1.5 s or on the next).
        const int frames = FramesUntilShown(40);
        // The lower limit also catches a briefing still marked as shown from the previous round,
        // which would give 0 frames.
        EXPECT_GE(frames, 15);
        EXPECT_LE(frames, 16);
        EXPECT_EQ(Velora::Briefing::Shown(), briefing);
        EXPECT_EQ(Velora::Window::CurrentWindow(), briefing);
        EXPECT_TRUE(briefing->WindowObject().ActiveSelf());
        // An open briefing has not added its token, so the start trigger is still unmet.
        EXPECT_FALSE(Tessel::Level::Instance()->Started());
        // The scale is global, so it is put back before the next round loads its level.
        Engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BriefingTest, ShowFillsTheTitleTheGoalLinesOfTheConditionsAndTheDeveloperTime) {
    config.AddWinCondition(Goal(&threeTimeOuts, "goal_a"));
    config.AddWinCondition(Goal(&fiveGold, "goal_b"));
    LoadBriefing();
    // The briefing opens by its own timer here, which covers the path that calls Show directly
    // elsewhere.
    ASSERT_LE(FramesUntilShown(40), 16);
    // The title joins the text for "level" and the configuration's level number.
    EXPECT_EQ(briefing->title->GetText(), "level 7");
    EXPECT_EQ(TextOf(*briefing->goals[0]), "goal_a (0" + kNbsp + "/" + kNbsp + "3)");
    EXPECT_EQ(TextOf(*briefing->goals[1]), "goal_b (0 / 5)");
    EXPECT_TRUE(briefing->goals[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(briefing->goals[1]->GetGameObject().ActiveSelf());
    // Lines without a condition are left as they were.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_FALSE(briefing->goals[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(TextOf(*briefing->goals[i]), "untouched");
    }
    EXPECT_TRUE(briefing->briefingDevTime->GetGameObject().ActiveSelf());
    EXPECT_EQ(briefing->briefingDevTime->text->GetText(), "UI_dev_time <b>02:05</b>");
}

// Six conditions meet two lines, so filling has to stop at the shorter list.
TEST_F(BriefingTest, MoreConditionsThanLinesShowOnlyTheLines) {
    for (int i = 0; i < 6; ++i) config.AddWinCondition(Goal(&threeTimeOuts, "goal_" + std::to_string(i)));
    LoadBriefing();
    // The list is cut before Show, leaving indexes 0 and 1 as the last valid ones.
    briefing->goals.resize(2);
    briefing->Show();
    EXPECT_EQ(TextOf(*briefing->goals[1]), "goal_1 (0" + kNbsp + "/" + kNbsp + "3)");
    EXPECT_EQ(Velora::Briefing::Shown(), briefing);
}

TEST_F(BriefingTest, CloseAddsOneTokenHeardOnceAndTheLevelStartsItsClock) {
    config.AddWinCondition(Goal(&threeTimeOuts, "goal_a"));
    LoadBriefing();
    ASSERT_LE(FramesUntilShown(40), 16);
    // Half a second more with the window open must not move the level on.
    driver.RunFrames(5);
    auto* running = dynamic_cast<Velora::VeloraLevel*>(Tessel::Level::Instance());
    ASSERT_NE(running, nullptr);
    // The level waits for the briefing, however long the player reads.
    EXPECT_FALSE(running->Started());
    // The level clock does not run before the start, so reading time costs the player nothing.
    EXPECT_EQ(running->CurrentLevelTime(), 0.0f);

    briefing->Close();
    // No frame runs between Close and this check: the token meets the start trigger within the
    // call.
    EXPECT_TRUE(running->Started());
    EXPECT_EQ(running->GetResourceCount(&token), 1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Velora::Briefing::Shown(), nullptr);
    // A second click on OK while the window shrinks changes nothing.
    briefing->Close();
    // The second call finds the briefing already closed, so the token stays at 1 and the handler
    // is not called again.
    EXPECT_EQ(running->GetResourceCount(&token), 1.0f);
    EXPECT_EQ(closes, 1);

    // Three frames, 0.3 s, are enough for the closing animation to end and hide the window.
    driver.RunFrames(3);
    EXPECT_FALSE(briefing->WindowObject().ActiveSelf());
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    // The tolerance allows one 0.1 s frame more or less, plus rounding.
    EXPECT_NEAR(running->CurrentLevelTime(), 0.3f, 0.101f);
}

TEST_F(BriefingTest, ABriefingWithoutItsTokenSaysSoAndTheHandlerStillHearsTheClose) {
    LoadBriefing();
    // The token is taken away after loading because LoadBriefing always sets it.
    briefing->briefingResource.Reset();
    briefing->Show();
    // The capture begins before Close, which is where the error is logged.
    Engine::LogCapture log;
    briefing->Close();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no briefing resource"));
    EXPECT_EQ(closes, 1);
    // Without the token the start trigger cannot be met, so the level keeps waiting although the
    // briefing is closed.
    EXPECT_FALSE(Tessel::Level::Instance()->Started());
}

}  // namespace
}  // namespace BriefTest
