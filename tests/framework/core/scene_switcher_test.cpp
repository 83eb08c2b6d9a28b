// The scene switcher: its events and their order, held activation, the previous scene, refused and failed
// switches, and the scene-switching button.
#include "framework/core/scene_switcher.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/log/log_level.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/core/prefabs_cache.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/core/scene_switching_button.h"
#include "tests/support/content_sources.h"

namespace FrameworkTest {
namespace {

using Tessel::SceneSwitcher;
using Tessel::SceneSwitcherEventType;
using ::testing::ElementsAre;

// One heard event: its subtype, progress, the frame, the active scene and IsSwitching at that moment.
struct Heard {
    SceneSwitcherEventType type;
    float progress;
    std::int64_t frame;
    std::string activeScene;
    bool switching;
};

// A listener that is not a component, so a test can keep it as a local variable. It records from
// its construction on; tests create it after their preparing switches to leave those events out.
// Its subscription is made with itself as the owner.
class EventLog final : public Tessel::ListenerOwner {
public:
    EventLog() { Tessel::EventManager::Instance()->AddEventListener<Tessel::SceneSwitcherEvent>(this, &EventLog::On); }
    void On(const Tessel::SceneSwitcherEvent& e) {
        // Frame, active scene and switching flag are read inside the callback, because they will
        // have changed by the time the test looks at them.
        heard.push_back({e.EventSubtype(), e.Progress(), Engine::Time::FrameCount(),
                         Engine::SceneManager::ActiveSceneName(), SceneSwitcher::IsSwitching()});
    }
    [[nodiscard]] std::vector<SceneSwitcherEventType> Types() const {
        std::vector<SceneSwitcherEventType> types;
        for (const Heard& h : heard) types.push_back(h.type);
        return types;
    }
    std::vector<Heard> heard;
};

class SceneSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlatformInfo::SetRunning(true);
        // Every scene gets one object named after it, such as "Level 1 root", which shows that the
        // scene was built. The lambda copies the pointer, and the string literal it points to
        // outlives the loop.
        for (const char* name : {"Map", "Level 1", "Main"}) {
            Engine::SceneManager::RegisterScene(
                name, [name](Engine::Scene& scene) { Engine::GameObject::Create(std::string(name) + " root", scene); });
        }
    }

    // Switches and runs frames until the change is complete (bounded).
    void SwitchAndSettle(const std::string& name) {
        SceneSwitcher::SwitchScene(name);
        // The limit of 200 frames is 4 s at 0.02 s a frame, far above the few frames a change
        // takes, and keeps a stuck switch from hanging the test.
        driver.RunUntil([] { return !SceneSwitcher::IsSwitching(); }, 200);
        // The switching flag is cleared before the completion event, so one more frame lets the
        // change settle before the next step.
        driver.RunFrames(1);
    }

    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.02f};
};

TEST_F(SceneSwitcherTest, AnnouncesStartProgressAndCompletionAndActivatesOnlyAfterTheHeldLoad) {
    SwitchAndSettle("Map");
    EventLog log;
    Engine::Time::SetTimeScale(0.0f);  // a paused level asks for the change
    // Taken before the request, so the frame differences below cover the whole change.
    const std::int64_t asked = Engine::Time::FrameCount();

    SceneSwitcher::SwitchScene("Level 1");
    EXPECT_TRUE(SceneSwitcher::IsSwitching());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "a paused level must not hold the change";
    driver.RunUntil([] { return !SceneSwitcher::IsSwitching(); }, 200);

    ASSERT_THAT(log.Types(), ElementsAre(SceneSwitcherEventType::SceneSwitchingStarted,
                                         SceneSwitcherEventType::SceneSwitchingProgress,
                                         SceneSwitcherEventType::SceneSwitchingComplete));
    EXPECT_FLOAT_EQ(log.heard[0].progress, 0.0f);
    EXPECT_FLOAT_EQ(log.heard[1].progress, 0.1f) << "the load's progress (0 before it is built) + 0.1";
    EXPECT_FLOAT_EQ(log.heard[2].progress, 1.0f);
    // Start and progress are both heard while the old scene is still active and the change is
    // under way.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log.heard[i].activeScene, "Map");
        EXPECT_TRUE(log.heard[i].switching);
    }
    // The load is built in the next frame and held at 0.9 until the 0.1 s wait has passed: 5 frames of 0.02 s.
    EXPECT_EQ(log.heard[2].activeScene, "Level 1");
    EXPECT_FALSE(log.heard[2].switching) << "cleared before the completion, so its listeners may switch again";
    // A range, not an exact number: the wait alone takes 0.1 / 0.02 = 5 frames, and two more are
    // allowed for building and activating the scene.
    EXPECT_GE(log.heard[2].frame - asked, 5);
    EXPECT_LE(log.heard[2].frame - asked, 7);
    EXPECT_EQ(SceneSwitcher::LastSceneName(), "Map");
}

TEST_F(SceneSwitcherTest, AnEmptyNameReturnsToThePreviousSceneAndAReloadKeepsIt) {
    {
        EventLog log;
        SceneSwitcher::SwitchScene("");
        // Several frames run because a wrongly accepted request might show its effect only later.
        driver.RunFrames(10);
        EXPECT_TRUE(log.heard.empty()) << "no previous scene: nothing happens";
        EXPECT_FALSE(SceneSwitcher::IsSwitching());
    }
    SwitchAndSettle("Map");
    SwitchAndSettle("Level 1");
    ASSERT_EQ(SceneSwitcher::LastSceneName(), "Map");

    // Level 1 is both active and requested. If the reload stored it as the previous scene, the
    // empty name further down would lead to Level 1 instead of Map.
    SwitchAndSettle("Level 1");  // a restart
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Level 1");
    EXPECT_NE(Engine::FindGameObject("Level 1 root"), nullptr);
    EXPECT_EQ(SceneSwitcher::LastSceneName(), "Map") << "reloading the level keeps the map as the previous scene";

    SwitchAndSettle("");  // the win menu's way back
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Map");
    // Going back swaps the two names: Map is active and Level 1 is now the previous scene, so
    // another empty name would return there.
    EXPECT_EQ(SceneSwitcher::LastSceneName(), "Level 1");
}

TEST_F(SceneSwitcherTest, ASwitchWhileOneIsUnderWayIsIgnoredAndLogged) {
    SwitchAndSettle("Map");
    Engine::LogCapture capture;
    SceneSwitcher::SwitchScene("Level 1");
    // Comes before any frame has run, so the first change is certainly still under way.
    SceneSwitcher::SwitchScene("Main");
    driver.RunUntil([] { return !SceneSwitcher::IsSwitching(); }, 200);
    // If the second request were queued instead of dropped, Main would become active within these
    // frames.
    driver.RunFrames(20);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Level 1");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "SwitchScene(\"Main\") ignored"));
}

TEST_F(SceneSwitcherTest, AnUnknownSceneEndsTheChangeInTheSceneItWasIn) {
    SwitchAndSettle("Map");
    // Two switches give the active and the previous scene different names, so a failed change that
    // touched either one would be noticed.
    SwitchAndSettle("Level 1");
    EventLog log;
    Engine::LogCapture capture;
    SceneSwitcher::SwitchScene("Nowhere");
    driver.RunFrames(20);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Level 1");
    EXPECT_FALSE(SceneSwitcher::IsSwitching());
    EXPECT_EQ(SceneSwitcher::LastSceneName(), "Map") << "no change happened, so the previous scene stays";
    // An assertion that ends the test here, because back() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(log.heard.empty());
    EXPECT_EQ(log.heard.back().type, SceneSwitcherEventType::SceneSwitchingComplete) << "the overlay must close";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "could not be loaded"));
    SwitchAndSettle("Main");
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Main") << "the next switch works";
}

TEST_F(SceneSwitcherTest, ASceneLoadedDirectlyAlsoCompletesAndEndsTheWaitOfSceneSingletons) {
    SwitchAndSettle("Map");
    (void)Tessel::PrefabsCache::Instance();
    EventLog log;
    // Bypasses SwitchScene, so no start or progress is announced; the completion is the one event
    // expected.
    Engine::SceneManager::LoadScene("Main");  // the language switch reloads directly
    driver.RunFrames(2);
    EXPECT_THAT(log.Types(), ElementsAre(SceneSwitcherEventType::SceneSwitchingComplete));
    // The cache made in Map is destroyed with that scene. Instance() would then stay empty until a
    // completion event, so a non-null answer shows that the event also reached the singleton.
    EXPECT_NE(Tessel::PrefabsCache::Instance(), nullptr) << "the scene singleton of the old scene is made again";
}

TEST_F(SceneSwitcherTest, TheButtonSwitchesToItsAuthoredSceneOrBackWhenItNamesNone) {
    Engine::ContentDatabase content(runtime);
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    // Menu comes from this scene data, while the target Map is one of the scenes registered in
    // SetUp. The two buttons differ in nextScene: one names Map, the other is empty.
    sources.scenes.push_back(TestSupport::ContentFile("Menu", "scenes", ".scene.json", R"({"objects": [
        {"name": "To Map", "components": [{"class": "Button"}, {"class": "SceneSwitchingButton", "nextScene": "Map"}]},
        {"name": "Back", "components": [{"class": "Button"}, {"class": "SceneSwitchingButton", "nextScene": ""}]}
    ]})"));
    ASSERT_TRUE(content.LoadSources(sources))
        << ::testing::PrintToString(TestSupport::ProblemTexts(content.Problems()));
    ASSERT_EQ(content.ErrorCount(), 0u);
    SwitchAndSettle("Menu");

    Engine::FindGameObject("To Map")->GetComponent<Engine::Button>()->Click();
    driver.RunUntil([] { return !SceneSwitcher::IsSwitching(); }, 200);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Map");

    // Opening Menu from Map makes Map the previous scene again, which is the place the second
    // button has to lead to.
    SwitchAndSettle("Menu");
    Engine::FindGameObject("Back")->GetComponent<Engine::Button>()->Click();
    driver.RunUntil([] { return !SceneSwitcher::IsSwitching(); }, 200);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Map") << "an empty reference goes to the previous scene";
}

}  // namespace
}  // namespace FrameworkTest
