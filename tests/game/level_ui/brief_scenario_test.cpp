// The briefing of the first level played by injected pointer input on the real content: it opens over the level
// after a moment, holds the level and its clicks, and its OK button starts the level.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/localization/localization_manager.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/briefing.h"
#include "game/level_ui/window.h"
#include "game/play/play_session.h"
#include "tests/game/level_ui/scenario_test_support.h"
#include "tests/support/source_path.h"

namespace BriefScenarioTest {
namespace {

// These scenarios play a level from the content folder through a PlaySession, stepping it frame by
// frame. The first acts only through pointer input: it waits for the briefing, clicks a level
// object behind it, presses OK and clicks the object again. The second lets the session close the
// briefing itself and checks when the level starts. Each test calls Open before anything else,
// since the helpers work on the session it creates.
std::filesystem::path Checkout() {
    // Four steps up lead from the file through level_ui, game and tests to the root folder.
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

class BriefScenarioTest : public ::testing::Test {
protected:
    // The size is fixed before a session loads, so screen points are worked out for the same 1920
    // by 1080 that pictures are saved in.
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }
    // Injected input is shared by all sessions, so a pointer left pressed would reach into the
    // next test.
    void TearDown() override { Engine::InjectedInput::ReleaseAll(); }

    void Open(const std::string& level, bool closeBriefing, bool withRenderSystem) {
        Velora::PlaySession::Options options;
        options.contentFolder = Checkout() / "content";
        options.levelScene = level;
        options.withRenderSystem = withRenderSystem;
        options.closeBriefing = closeBriefing;
        session = std::make_unique<Velora::PlaySession>(options);
        // Pictures show the texts of the checked-in language tables.
        if (ShotsWanted()) {
            // The checks build their expected texts through the same localization calls, so they
            // hold with or without these tables.
            Tessel::LocalizationManager::SetRootFolder(Checkout() / "content" / "Localization");
            (void)Tessel::LocalizationManager::Instance();
        }
        // A failed load ends only this function, not the test that called it.
        ASSERT_TRUE(session->Load()) << session->Error();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->Step();
    }

    Tessel::LevelObject& Object(const std::string& name) {
        const Velora::PlaySession::Lookup found = session->FindLevelObject(name);
        EXPECT_NE(found.levelObject, nullptr) << found.error;
        return *found.levelObject;
    }

    static std::optional<Engine::Vec2> ScreenPointOn(const Tessel::LevelObject& levelObject) {
        return LevelUiTest::ScreenPointOn(levelObject);
    }

    // The frames after the move let the session take in the new pointer position before the click;
    // those after the click let its effect happen before the caller checks.
    void ClickAt(Engine::Vec2 point) {
        Engine::InjectedInput::MovePointer(point.x, point.y);
        Frames(2);
        Engine::InjectedInput::Click(point.x, point.y);
        Frames(2);
    }

    static Engine::Vec2 ScreenCentreOf(const Engine::GameObject& element) {
        const auto* rect = element.GetComponent<Engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        // An element without a rect gives the point (0, 0) after the failure is recorded.
        return rect != nullptr ? rect->LocalToScreenPoint(rect->GetRect().Center()) : Engine::Vec2{};
    }

    // The first object of that name below `root` (inactive ones included), depth first.
    static Engine::GameObject* FindBelow(Engine::GameObject& root, const std::string& name) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            Engine::GameObject& child = root.Child(i);
            // A child is compared before its own children, and a whole branch is searched before
            // the next sibling. The root itself is not compared; no match gives null.
            if (child.Name() == name) return &child;
            if (Engine::GameObject* found = FindBelow(child, name)) return found;
        }
        return nullptr;
    }

    static std::size_t QueuedTasks() { return Tessel::TaskManager::Instance()->TasksQueue().size(); }

    static bool ShotsWanted() {
        const char* folder = std::getenv("VELORA_SHOT_DIR");
        // An empty variable counts as not set.
        return folder != nullptr && *folder != '\0';
    }

    // With VELORA_SHOT_DIR set (and a display), the screen as it is now is saved there as `name`.png.
    void Shot(const std::string& name) {
        if (!ShotsWanted()) return;
        std::string error;
        const std::string path = (std::filesystem::path(std::getenv("VELORA_SHOT_DIR")) / (name + ".png")).string();
        EXPECT_TRUE(session->SaveScreenshot(path, 1920, 1080, error)) << error;
    }

    std::unique_ptr<Velora::PlaySession> session;
};

TEST_F(BriefScenarioTest, TheFirstLevelWaitsForItsBriefingAndItsOkButtonStartsIt) {
    Open("Level 1", false, true);
    int frames = 0;
    // The limit is 300 frames, 5 s at 1/60 s each, so a briefing that does not open fails the
    // check below and does not hang the test.
    while (Velora::Briefing::Shown() == nullptr && frames < 300) {
        session->Step();
        ++frames;
    }
    Velora::Briefing* briefing = Velora::Briefing::Shown();
    ASSERT_NE(briefing, nullptr);
    // 1.5 s of 1/60 s frames (the load frame ran before these).
    EXPECT_NEAR(frames, 90, 2);
    // A third of a second lets the opening animation finish while the level still waits.
    Frames(20);
    EXPECT_TRUE(briefing->AnimationComplete());
    EXPECT_FALSE(session->LevelStarted());
    EXPECT_EQ(session->LevelTime(), 0.0);

    const Velora::VeloraLevelConfig* config = session->Level()->Config();
    ASSERT_NE(config, nullptr);
    const std::vector<Tessel::LevelCondition*> conditions = config->WinConditions();
    ASSERT_FALSE(conditions.empty());
    // There must be a line for every condition, otherwise the loop below would pass over the
    // surplus ones.
    ASSERT_LE(conditions.size(), briefing->goals.size());
    EXPECT_EQ(briefing->title->GetText(), Tessel::LocalizationManager::GetString("level") + " 1");
    for (std::size_t i = 0; i < briefing->goals.size(); ++i) {
        SCOPED_TRACE(i);
        const Velora::BriefingGoal& line = *briefing->goals[i];
        // A line is visible exactly when a condition has its index; the rest stay hidden.
        EXPECT_EQ(line.GetGameObject().ActiveSelf(), i < conditions.size());
        if (i < conditions.size()) {
            EXPECT_EQ(line.text->GetText(), Velora::BriefingGoal::GoalText(*conditions[i]));
        }
    }
    EXPECT_TRUE(briefing->briefingDevTime->GetGameObject().ActiveSelf());
    Shot("briefing");

    // The briefing covers the level: a click on a mud pile behind it orders nothing.
    Tessel::LevelObject& mud = Object("Mud 1");
    // The point is kept and used again after the briefing closes.
    const std::optional<Engine::Vec2> onMud = ScreenPointOn(mud);
    ASSERT_TRUE(onMud.has_value());
    ClickAt(*onMud);
    // The click reached neither the level nor the briefing's own buttons, since the briefing stays
    // open as well.
    EXPECT_EQ(QueuedTasks(), 0u);
    EXPECT_EQ(Velora::Briefing::Shown(), briefing);

    Engine::GameObject* ok = FindBelow(briefing->WindowObject(), "OK");
    ASSERT_NE(ok, nullptr);
    ClickAt(ScreenCentreOf(*ok));
    // The level has started within the two frames that ClickAt runs after the click.
    EXPECT_TRUE(session->LevelStarted());
    EXPECT_EQ(Velora::Briefing::Shown(), nullptr);
    Tessel::Resource* token = session->FindResource("Briefing");
    ASSERT_NE(token, nullptr);
    // The start came from the token, and one click added just one.
    EXPECT_EQ(session->Level()->GetResourceCount(token), 1.0f);
    // These frames let the window finish closing and the level clock move off zero.
    Frames(20);
    EXPECT_FALSE(briefing->WindowObject().ActiveSelf());
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_GT(session->LevelTime(), 0.0);

    // Now the level takes the player's orders.
    ClickAt(*onMud);
    // The same click on the same point now queues a task, so the earlier zero was due to the
    // briefing and not to a missed object.
    EXPECT_EQ(QueuedTasks(), 1u);
}

TEST_F(BriefScenarioTest, AHeadlessPlayClosesTheBriefingTheFrameItOpensAndTheLevelStartsThen) {
    Open("Level 1", true, false);
    // Ten seconds is the most the session may take; the start is expected after about 1.5 s.
    ASSERT_TRUE(session->RunUntilStarted(10.0));
    // The level starts in the frame that showed the briefing, 1.5 s of real (here also game) time in.
    EXPECT_NEAR(Velora::PlaySession::GameSeconds(), Velora::Briefing::kDelaySeconds,
                2.0 * Velora::PlaySession::kFrameSeconds);
    EXPECT_EQ(Velora::Briefing::Shown(), nullptr);
    // The run stops in the starting frame, before the level clock has advanced.
    EXPECT_EQ(session->LevelTime(), 0.0);
}

}  // namespace
}  // namespace BriefScenarioTest
