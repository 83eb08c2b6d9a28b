// The game's level: the start rule, the end trigger with its star result, later plays, camera size and loading.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"
#include "engine/input/screen.h"
#include "engine/log/log_capture.h"
#include "engine/object/find.h"
#include "engine/render/camera.h"
#include "framework/core/event_manager.h"
#include "framework/core/value_comparer.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/level/level_event.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_trigger.h"
#include "framework/localization/localization_key.h"
#include "game/level/velora_level_fixture.h"
#include "game/level_ui/advanced_highlight.h"
#include "game/level_ui/dialog.h"
#include "game/level_ui/tutorial.h"

#include "support/content_sources.h"

namespace VeloraLevelTest {
namespace {

using Tessel::LevelEvent;
using Tessel::LevelEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests run a VeloraLevel over a configuration built in code and steer it with level events,
// or load a configuration from JSON text held in memory. In the played tests, configuration and
// triggers are set first, LoadLevel builds the scene and runs one frame, and later frames or
// events move the level on. A time-over event meets the goal, the completed level announces
// itself, and that announcement fires the end trigger, which yields the stars. The fixture's
// listener gathers the stars and counts starts and completions across all the levels of one test.
std::unique_ptr<Tessel::LevelTrigger> MakeLevelTrigger(LevelEventType eventType) {
    auto trigger = std::make_unique<Tessel::LevelTrigger>();
    trigger->SetEventType(eventType);
    return trigger;
}

// Callers check the outcome right after this call without running a frame, so they depend on the
// event reaching its listeners before the dispatch returns.
void Send(LevelEventType eventType) { Tessel::EventManager::Instance()->DispatchEvent(LevelEvent(eventType)); }

class VeloraLevelTest : public VeloraLevelFixture {
protected:
    // The base SetUp comes first because it puts a new player profile in place, so no stars from
    // an earlier test count here.
    void SetUp() override {
        VeloraLevelFixture::SetUp();
        config.SetName("Level 10 config");
        // The arguments are the developer, three-star, two-star and one-star times in seconds, so
        // a shorter play earns more stars.
        config.SetStarTimes(80, 100, 150, 200);
        // The handler belongs to the class and not to one level, so this single subscription hears
        // every level the test loads.
        Velora::VeloraLevel::LevelCompletedHandler().Add(listener,
                                                         [this](std::int32_t stars) { heard.push_back(stars); });
        // The subscription is made before any level is loaded, so even a start during the loading
        // frame is counted.
        Tessel::EventManager::Instance()->AddEventListener<LevelEvent>(
            &listener, &listenerKey, [this](const LevelEvent& e) {
                // Both counters add up over all levels of a test; a test that wants figures for
                // one play has to reset them itself.
                if (e.EventSubtype() == LevelEventType::LevelStarted) ++started;
                if (e.EventSubtype() == LevelEventType::LevelComplete) ++completed;
            });
    }

    // A goal met by one "time over" event; the level ends when it is complete.
    void AddGoalAndEnd() {
        // The configuration takes over the goal, but the trigger is passed as a plain pointer and
        // stays owned by the fixture.
        auto goal = std::make_unique<Tessel::LevelGoal>();
        goal->SetName("Goal");
        goal->SetTrigger(goalTrigger.get());
        config.AddWinCondition(std::move(goal));
        // The end trigger waits for the LevelComplete event, so the end follows from the goal
        // being met and is not tied to the time-over event directly.
        config.SetLevelEndTrigger(endTrigger.get());
    }

    std::unique_ptr<Tessel::LevelTrigger> goalTrigger = MakeLevelTrigger(LevelEventType::LevelTimeOver);
    std::unique_ptr<Tessel::LevelTrigger> endTrigger = MakeLevelTrigger(LevelEventType::LevelComplete);
    // Any engine object can own a subscription; an asset outlives the scenes.
    Tessel::LevelTrigger listener;
    int listenerKey = 0;
    std::vector<std::int32_t> heard;
    int started = 0;
    int completed = 0;
};

// LoadLevel has already run the first frame, so the one-second wait is counted from there in
// frames of 0.1 s.
TEST_F(VeloraLevelTest, WithoutAStartTriggerTheLevelStartsOneSecondOfGameTimeAfterItsFirstFrame) {
    AddGoalAndEnd();
    // A glint cut short on an earlier level leaves no place taken.
    Velora::AdvancedHighlight::ConcurrentGlows = 3;
    Velora::VeloraLevel& level = LoadLevel();
    // Loading the level sets the shared glow count back from 3 to 0.
    EXPECT_EQ(Velora::AdvancedHighlight::ConcurrentGlows, 0);
    // Nine frames make 0.9 s since the first one, just short of the second.
    driver.RunFrames(9);
    EXPECT_FALSE(level.Started());
    EXPECT_FALSE(level.CanStart());
    // The tenth frame brings the wait to 1.0 s and the level starts in it.
    driver.RunFrames(1);
    EXPECT_TRUE(level.Started());
    EXPECT_TRUE(level.CanStart());
    EXPECT_EQ(started, 1);
}

// The first level meets its start trigger from the opening stock; the second has to wait for an
// event.
TEST_F(VeloraLevelTest, AStartTriggerStartsTheLevelWhenItCompletesEvenAtOnce) {
    Tessel::Resource gold;
    gold.SetName("Gold");
    Tessel::ResourceValueTrigger alreadyRich;
    alreadyRich.SetEventType(Tessel::ResourceValueEventType::ResourceValueChanged);
    alreadyRich.SetResource(&gold);
    // The comparison includes equality, so the opening stock of 5 gold set below already satisfies
    // it.
    alreadyRich.SetResourceCountComparer(Tessel::ValueComparer(Tessel::ValueComparer::ComparsionType::MoreOrEqual, 5));
    config.SetOnLevelResources({Tessel::LimitedResourceValue(&gold, 5, 10)});
    config.SetLevelStartTrigger(&alreadyRich);
    AddGoalAndEnd();
    Velora::VeloraLevel& level = LoadLevel("Level 1");
    // Only the loading frame has run, so this start cannot come from the one-second rule.
    EXPECT_TRUE(level.Started());
    EXPECT_EQ(started, 1);

    auto onTimeOver = MakeLevelTrigger(LevelEventType::LevelTimeOver);
    config.SetLevelStartTrigger(onTimeOver.get());
    Velora::VeloraLevel& second = LoadLevel("Level 2");
    // Twenty frames are 2 s, twice the wait of a level without a start trigger, which shows that a
    // start trigger replaces that rule.
    driver.RunFrames(20);
    EXPECT_FALSE(second.Started());
    Send(LevelEventType::LevelTimeOver);
    EXPECT_TRUE(second.Started());
    // The count includes the first level's start, so the second level added exactly one.
    EXPECT_EQ(started, 2);
}

TEST_F(VeloraLevelTest, TheEndTriggerRecordsTheStarsAndTellsTheSubscribersOncePerPlay) {
    AddGoalAndEnd();
    struct Play {
        float levelTime;
        std::int32_t stars;
    };
    // With limits of 100, 150 and 200 s, 120 s misses three stars but is within 150 and gives two,
    // while 90 s is within 100 and gives three. The better play comes second, so the stored result
    // has to rise.
    for (const Play& play : {Play{120, 2}, Play{90, 3}}) {
        SCOPED_TRACE(play.levelTime);
        // The counters are cleared so that each play is judged alone.
        completed = 0;
        heard.clear();
        Velora::VeloraLevel& level = LoadLevel("Level 10");
        // Two seconds take the level past its one-second start wait, so it is running when the
        // time is set and the goal is met.
        driver.RunSeconds(2);
        // Setting the clock replaces 120 s or 90 s of frames; no frame runs before the events, so
        // the stars are worked out from exactly this value.
        level.SetCurrentLevelTime(play.levelTime);
        Send(LevelEventType::LevelTimeOver);
        // The second event reaches a level that is already complete and must cause neither another
        // completion nor another star report.
        Send(LevelEventType::LevelTimeOver);
        EXPECT_TRUE(level.Complete());
        EXPECT_EQ(completed, 1);
        EXPECT_THAT(heard, ElementsAre(play.stars));
    }
    // The stored result is that of the better play.
    EXPECT_EQ(Profile().GetLevelResult("Level 10").StarsCount(), 3);
    // The stock of stars grows only by the improvement: 2 from the first play and 1 more from the
    // second give 3, not 2 + 3 = 5.
    EXPECT_EQ(Profile().GetPersistentResourceCount("Stars"), 3.0f);
}

TEST_F(VeloraLevelTest, AConfigurationWithoutAnEndTriggerIsLoggedAndTheLevelRunsWithoutAnEnd) {
    // The goal is added by hand because AddGoalAndEnd would also set the end trigger.
    auto goal = std::make_unique<Tessel::LevelGoal>();
    goal->SetTrigger(goalTrigger.get());
    config.AddWinCondition(std::move(goal));
    // The capture has to exist before LoadLevel, since the error is logged while the level loads.
    Engine::LogCapture log;
    Velora::VeloraLevel& level = LoadLevel();
    // The message names the configuration, so an author can tell which asset lacks the trigger.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Level 10 config"));
    EXPECT_EQ(level.EndTriggerHandler(), nullptr);
    driver.RunSeconds(2);
    EXPECT_TRUE(level.Started());
    Send(LevelEventType::LevelTimeOver);
    // Meeting the goals still completes the level; what is missing is the step after it, so no
    // stars are reported and the profile holds no result.
    EXPECT_TRUE(level.Complete());
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(Profile().GetLevelResult("Level 10").Complete());
}

TEST_F(VeloraLevelTest, TheCameraSizeFollowsTheScreenShapeAndExactlyThreeToTwoKeepsTheAuthoredSize) {
    AddGoalAndEnd();
    struct Case {
        int width;
        int height;
        float size;
    };
    int play = 0;
    // The shapes are 16:9 (about 1.78), 4:3 (about 1.33) and exactly 3:2 (1.5). Both the wider and
    // the narrower screen end with a size above the authored 4.0.
    for (const Case& c : {Case{1920, 1080, 5.4f}, Case{1024, 768, 6.4f}, Case{1500, 1000, 4.0f}}) {
        // The screen size is set before the load because the level fits the camera during its
        // setup.
        Engine::Screen::SetSize(c.width, c.height);
        LoadLevel("Level " + std::to_string(++play), [](Engine::Scene& scene) {
            // After the level in scene order: its enable hook has not run when the level sets up.
            Engine::GameObject& camera = Engine::GameObject::Create("Main Camera", scene);
            camera.SetTag(Engine::Camera::kMainCameraTag);
            camera.AddComponent<Engine::Camera>()._orthographicSize = 4.0f;
        });
        // A missing camera stops the test here, before the next line would dereference it.
        ASSERT_NE(Engine::Camera::Main(), nullptr);
        EXPECT_FLOAT_EQ(Engine::Camera::Main()->OrthographicSize(), c.size) << c.width << "x" << c.height;
    }
}

TEST(VeloraLevelConfigContentTest, AConfigurationLoadsItsGoalsInlineAndItsTriggersByReference) {
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    // The base sources bring an empty start scene; the test only appends assets. Each entry gives
    // the address other assets refer to, a file name used in messages, and the JSON text.
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    sources.assets.push_back(
        {"resources/wood", "memory/wood.asset.json", R"({"class": "Resource", "name": "Wood"})", {}});
    sources.assets.push_back(
        {"bonuses/clock", "memory/clock.asset.json", R"({"class": "LevelTimeBonus", "_bonusTime": 30})", {}});
    sources.assets.push_back({"triggers/started",
                              "memory/started.asset.json",
                              R"({"class": "LevelTrigger", "_eventType": "LevelStarted"})",
                              {}});
    // This trigger is met when at most 0 objects tagged "rubble" are left.
    sources.assets.push_back({"triggers/cleared",
                              "memory/cleared.asset.json",
                              R"({"class": "LevelObjectsCountTrigger", "_eventType": "Disabled",
                                  "_tagCollection": ["rubble"],
                                  "_levelObjectCount": {"_comparsionType": "LessOrEqual", "_value": 0}})",
                              {}});
    // An entry with "class" is built in place and belongs to this configuration, while an entry
    // with "asset" points to one of the assets above, so several fields can share one trigger.
    sources.assets.push_back({"levels/level1",
                              "memory/level1.asset.json",
                              R"({
        "class": "VeloraLevelConfig",
        "_onLevelResources": [{"_resource": {"asset": "resources/wood"}, "_count": 10, "_resourceLimit": 50}],
        "_levelNum": "1", "_developerTime": 80, "_threeStarsTime": 100, "_twoStarsTime": 150, "_oneStarTime": 200,
        "_winConditions": [{"class": "LevelGoal", "_trigger": {"asset": "triggers/cleared"},
                            "_goalDescription": "goal_clear_rubble"}],
        "_restrictedBonuses": [{"asset": "bonuses/clock"}],
        "_dialogs": [{"class": "Dialog", "_text": "dialog_hello", "_position": "Right",
                      "_trigger": {"asset": "triggers/started"}}],
        "_tutorials": [{"class": "Tutorial", "_text": "tutorial_clear", "_position": "Right",
                        "_tagCollection": ["rubble"], "_closeTrigger": {"asset": "triggers/cleared"},
                        "_trigger": {"asset": "triggers/started"}}],
        "_levelEndTrigger": {"asset": "triggers/started"},
        "_isBonus": true
    })",
                              {}});
    // The recorder must be alive before the load, because it collects the keys while the fields
    // are read.
    Tessel::LocalizationKeyRecorder keys;
    ASSERT_TRUE(database.LoadSources(sources))
        << ::testing::PrintToString(TestSupport::ProblemTexts(database.Problems()));
    std::vector<std::string> keyNames;
    for (const auto& key : keys.Keys()) keyNames.push_back(key.key);
    // Goal, dialog and tutorial texts are keys the locale check verifies.
    EXPECT_THAT(keyNames, ::testing::UnorderedElementsAre("goal_clear_rubble", "dialog_hello", "tutorial_clear"));

    auto* config = database.AssetAt<Velora::VeloraLevelConfig>("levels/level1");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->LevelNum(), "1");
    // The JSON has no four-star time; the value comes from its neighbours and lies halfway between
    // the developer time 80 and the three-star time 100.
    EXPECT_EQ(config->FourStarsTime(), 90.0f);
    EXPECT_TRUE(config->IsBonus());
    // These names are not in the JSON either, so they are what a configuration holds by default.
    EXPECT_THAT(config->CheatResourcesNames(),
                ElementsAre("Debris", "Dog Food", "Fuel", "Girders", "Food", "Gold", "MRE", "Wood"));
    ASSERT_EQ(config->WinConditions().size(), 1u);
    const auto* goal = dynamic_cast<const Tessel::LevelGoal*>(config->WinConditions()[0]);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GoalDescription(), "goal_clear_rubble");
    // Comparing pointers shows that the reference leads to the loaded asset itself and not to a
    // copy.
    EXPECT_EQ(goal->Trigger(), database.AssetAt("triggers/cleared"));
    EXPECT_EQ(config->LevelEndTrigger(), database.AssetAt("triggers/started"));
    // A start trigger is optional: leaving it out gives null and no problem.
    EXPECT_EQ(config->LevelStartTrigger(), nullptr);
    ASSERT_EQ(config->OnLevelResources().size(), 1u);
    EXPECT_EQ(config->OnLevelResources()[0].ResourceLimit(), 50);

    ASSERT_EQ(config->Dialogs().size(), 1u);
    const auto* dialog = dynamic_cast<const Velora::Dialog*>(config->Dialogs()[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "dialog_hello");
    EXPECT_EQ(dialog->GetPosition(), Velora::Dialog::Position::Right);
    // A field left out of an inline entry keeps its empty value, here a null picture.
    EXPECT_EQ(dialog->Image(), nullptr);
    ASSERT_EQ(config->Tutorials().size(), 1u);
    const auto* tutorial = dynamic_cast<const Velora::Tutorial*>(config->Tutorials()[0]);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Text(), "tutorial_clear");
    EXPECT_EQ(tutorial->GetPosition(), Velora::Tutorial::Position::Right);
    EXPECT_EQ(tutorial->TagCollection(), Tessel::TagCollection({"rubble"}));
    EXPECT_EQ(tutorial->CloseTrigger(), database.AssetAt("triggers/cleared"));
    EXPECT_TRUE(tutorial->RestrictedTasks().empty());
    ASSERT_EQ(config->RestrictedBonuses().size(), 1u);
    EXPECT_EQ(config->RestrictedBonuses()[0].Get(), database.AssetAt("bonuses/clock"));
}

// A load does not stop at the first problem: one broken asset has to yield its whole list.
TEST(VeloraLevelConfigContentTest, AMissingEndTriggerGoalsWithoutTriggersAndStockWithoutKindsAreReported) {
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    // The stock entry lacks its resource, the win condition has no trigger, the bonus task refers
    // to an asset that does not exist, and the end trigger is absent.
    sources.assets.push_back({"levels/broken",
                              "memory/broken.asset.json",
                              R"({
        "class": "VeloraLevelConfig",
        "_onLevelResources": [{"_count": 10}],
        "_developerTime": 80, "_threeStarsTime": 100, "_twoStarsTime": 150, "_oneStarTime": 200,
        "_winConditions": [{"class": "LevelGoal", "_goalDescription": "goal_nothing"}],
        "_bonusTaskTrigger": [{"class": "LevelGoal", "_trigger": {"asset": "triggers/missing"}}]
    })",
                              {}});
    EXPECT_FALSE(database.LoadSources(sources));
    using ::testing::StartsWith;
    // Exactly five problems are expected, in any order. The bonus task path appears twice: once
    // because the reference cannot be resolved, and once because the goal is then left without a
    // trigger. Only file and field path are compared, so the wording after them may change.
    EXPECT_THAT(TestSupport::ProblemTexts(database.Problems()),
                ::testing::UnorderedElementsAre(
                    StartsWith("memory/broken.asset.json: /_bonusTaskTrigger/0/_trigger: "),  // unresolved
                    StartsWith("memory/broken.asset.json: /_onLevelResources/0/_resource: "),
                    StartsWith("memory/broken.asset.json: /_levelEndTrigger: "),
                    StartsWith("memory/broken.asset.json: /_winConditions/0/_trigger: "),
                    StartsWith("memory/broken.asset.json: /_bonusTaskTrigger/0/_trigger: ")));
}

}  // namespace
}  // namespace VeloraLevelTest
