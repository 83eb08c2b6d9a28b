// The level interface of the chapter I levels, played with injected pointer input the way a player plays it:
// the real content, the real interface template, headless frames with the interface laid out.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level/velora_level.h"
#include "game/level_ui/context_menu.h"
#include "game/level_ui/context_menu_item.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/level_timer.h"
#include "game/level_ui/resource_indicator.h"
#include "game/level_ui/resource_value_drawer_item.h"
#include "game/level_ui/tooltip.h"
#include "game/level_ui/win_menu.h"
#include "game/level_ui/window.h"
#include "game/play/play_script.h"
#include "game/play/play_script_runner.h"
#include "game/play/play_session.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/level_ui/scenario_test_support.h"
#include "tests/support/source_path.h"

namespace LevelUiScenarioTest {
namespace {

std::filesystem::path Checkout() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

class InterfaceScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }
    void TearDown() override { Engine::InjectedInput::ReleaseAll(); }

    // Loads `level` with the interface laid out and runs until the level has started.
    void Open(const std::string& level) {
        Velora::PlaySession::Options options;
        options.contentFolder = Checkout() / "content";
        options.levelScene = level;
        options.withRenderSystem = true;
        session = std::make_unique<Velora::PlaySession>(options);
        // Pictures show the texts of the language tables (read from the installed data).
        if (ShotsWanted()) (void)Tessel::LocalizationManager::Instance();
        ASSERT_TRUE(session->Load()) << session->Error();
        ASSERT_TRUE(session->RunUntilStarted(10.0));
        Frames(3);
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

    // The pointer rests on the object for a few frames, then presses and releases there.
    void ClickOn(const Tessel::LevelObject& levelObject) {
        const std::optional<Engine::Vec2> point = ScreenPointOn(levelObject);
        ASSERT_TRUE(point.has_value()) << levelObject.GetGameObject().Name() << " has no click area on screen";
        Engine::InjectedInput::MovePointer(point->x, point->y);
        Frames(2);
        Engine::InjectedInput::Click(point->x, point->y);
        Frames(2);
    }

    // The centre of an interface element on screen.
    static Engine::Vec2 ScreenCentreOf(const Engine::GameObject& element) {
        const auto* rect = element.GetComponent<Engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        return rect != nullptr ? rect->LocalToScreenPoint(rect->GetRect().Center()) : Engine::Vec2{};
    }

    void ClickOnElement(const Engine::GameObject& element) {
        const Engine::Vec2 point = ScreenCentreOf(element);
        Engine::InjectedInput::MovePointer(point.x, point.y);
        Frames(1);
        Engine::InjectedInput::Click(point.x, point.y);
        Frames(2);
    }

    // The first object of that name, inactive ones included.
    static Engine::GameObject* FindNamed(const std::string& name) {
        Engine::GameObject* found = nullptr;
        Engine::ForEachGameObject(
            [&](Engine::GameObject& object) {
                if (object.Name() != name) return true;
                found = &object;
                return false;
            },
            true);
        return found;
    }

    static std::vector<std::string> QueuedTaskNames() {
        std::vector<std::string> names;
        for (const auto& queued : Tessel::TaskManager::Instance()->TasksQueue())
            names.push_back(queued->Task()->Name());
        return names;
    }

    // With VELORA_SHOT_DIR set (and a display), the level as it is now is saved there as `name`.png at 1920 × 1080:
    // the pictures of the interface in docs/shots come from these scenarios.
    static bool ShotsWanted() {
        const char* folder = std::getenv("VELORA_SHOT_DIR");
        return folder != nullptr && *folder != '\0';
    }

    void Shot(const std::string& name) {
        if (!ShotsWanted()) return;
        const char* folder = std::getenv("VELORA_SHOT_DIR");
        std::string error;
        const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
        // The picture's window takes the focus and gives it back, which would open the pause menu over a running
        // level: the level is held for the picture (nothing moves in its two frames).
        Tessel::Level* level = Tessel::Level::Instance();
        const bool hold = level != nullptr && !level->Paused();
        if (hold) level->SetPaused(true);
        EXPECT_TRUE(session->SaveScreenshot(path, 1920, 1080, error)) << error;
        if (hold) level->SetPaused(false);
    }

    static std::vector<Velora::ResourceValueDrawerItem*> FloatingTexts() {
        return Engine::FindObjectsOfType<Velora::ResourceValueDrawerItem>();
    }

    std::unique_ptr<Velora::PlaySession> session;
};

TEST_F(InterfaceScenarioTest, ClicksOrderTasksOpenRingsAndFloatTheirCosts) {
    Open("Level 2");
    Velora::ContextMenu* menu = Velora::ContextMenu::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->ExitButton(), nullptr);

    // One task: ordered at once, no ring.
    ClickOn(Object("Branches 1"));
    EXPECT_EQ(QueuedTaskNames(), std::vector<std::string>{"Task_ClearBranches"});
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(menu->ExitButton()->ActiveSelf());

    // Two tasks: a ring with the exit button. Resting on a button describes its task; the exit button closes
    // the ring; choosing a button orders its task and closes the ring.
    Tessel::LevelObject& cart = Object("Old cart");
    ClickOn(cart);
    ASSERT_EQ(menu->ContextMenuItems().size(), 2u);
    EXPECT_TRUE(menu->ExitButton()->ActiveSelf());
    const Engine::Vec2 first = ScreenCentreOf(menu->ContextMenuItems().front()->GetGameObject());
    Engine::InjectedInput::MovePointer(first.x, first.y);
    Frames(2);
    Velora::Tooltip* tooltip = Velora::Tooltip::Instance();
    ASSERT_NE(tooltip, nullptr);
    const Tessel::Task* salvage =
        menu->ContextMenuItems().front()->GetGameObject().GetComponent<Velora::ContextMenuItem>()->Task();
    ASSERT_NE(salvage, nullptr);
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(), tooltip->TaskText(cart, *salvage));
    EXPECT_NE(tooltip->Text().find("<sprite=\"Hauler\" index=0>"), std::string::npos) << tooltip->Text();
    Shot("level_2_ring");
    ClickOnElement(*menu->ExitButton());
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_EQ(QueuedTaskNames().size(), 1u);

    ClickOn(cart);
    ASSERT_EQ(menu->ContextMenuItems().size(), 2u);
    ClickOnElement(menu->ContextMenuItems().front()->GetGameObject());
    EXPECT_EQ(QueuedTaskNames(), (std::vector<std::string>{"Task_ClearBranches", salvage->Name()}));
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(menu->ExitButton()->ActiveSelf());

    // The lumber yard's repair pays 6 of the 10 timber: a red "-6" with the timber icon floats from the yard.
    ClickOn(Object("Lumber yard"));
    EXPECT_EQ(QueuedTaskNames().back(), "Task_RepairYard");
    Frames(2);
    std::vector<std::string> texts;
    for (Velora::ResourceValueDrawerItem* item : FloatingTexts()) texts.push_back(item->Text());
    Frames(20);
    Shot("level_2_in_play");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<color=#C81200>-<sprite=\"Timber\" index=0>6</color>"),
              texts.end())
        << ::testing::PrintToString(texts);
}

TEST_F(InterfaceScenarioTest, RefusalsAndTaskTextsOnTheFirstLevel) {
    Open("Level 1");
    Velora::ContextMenu* menu = Velora::ContextMenu::Instance();
    Velora::Tooltip* tooltip = Velora::Tooltip::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tooltip, nullptr);

    // Resting on a mud pile shows its task: the heading, the worker it needs, and what clearing it yields.
    Tessel::LevelObject& mud = Object("Mud 1");
    const std::optional<Engine::Vec2> onMud = ScreenPointOn(mud);
    ASSERT_TRUE(onMud.has_value());
    Engine::InjectedInput::MovePointer(onMud->x, onMud->y);
    Frames(3);
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->Text(),
              Tessel::LocalizationManager::GetString("task_clearmud") +
                  " <sprite=\"Hauler\" index=0>\n+<sprite=\"Timber\" index=0><color=#2B8E05>2</color>");

    // The camp's upgrade is not offered on this level.
    ClickOn(Object("Camp"));
    EXPECT_EQ(menu->LastRefusalKey(), "Blocked");
    EXPECT_EQ(tooltip->Text(), Tessel::LocalizationManager::GetString("Blocked"));
    EXPECT_TRUE(QueuedTaskNames().empty());

    // The ferry hut needs 10 timber and the level has none: the refusal lists the shortfall in red.
    const std::size_t soundsBefore = Engine::AudioSystem::Current().PlayingCount();
    ClickOn(Object("Ferry hut"));
    EXPECT_TRUE(QueuedTaskNames().empty());
    EXPECT_EQ(tooltip->Text(), Tessel::LocalizationManager::GetString("no_resources") +
                                   "<sprite=\"Hauler\" index=0>\n<sprite=\"Timber\" index=0><color=#C81200>10</color>");
    EXPECT_GT(Engine::AudioSystem::Current().PlayingCount(), soundsBefore);
    // Only the counter of what is missing blinks.
    bool timberBlinks = false;
    for (Velora::ResourceIndicator* indicator : Engine::FindObjectsOfType<Velora::ResourceIndicator>()) {
        ASSERT_NE(indicator->Resource(), nullptr);
        if (indicator->Resource()->Name() == "Timber") {
            timberBlinks = indicator->Blinking();
        } else {
            EXPECT_FALSE(indicator->Blinking()) << indicator->Resource()->Name();
        }
    }
    EXPECT_TRUE(timberBlinks);
    // (after the checks: opening a window changes the focus, which completes running tweens)
    Shot("level_1_refusal");
}

TEST_F(InterfaceScenarioTest, ThePauseMenuStopsTheLevelAndTheTimerDropsStarsAtTheStarTimes) {
    Open("Level 1");
    Velora::LevelTimer* timer = Velora::LevelTimer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->StarsLeft(), 3u);
    Tessel::Level* level = Tessel::Level::Instance();
    ASSERT_NE(level, nullptr);

    Engine::GameObject* pauseButton = FindNamed("Pause Button");
    ASSERT_NE(pauseButton, nullptr);
    ClickOnElement(*pauseButton);
    auto* pauseMenu = dynamic_cast<Velora::LevelMenu*>(Velora::Window::CurrentWindow());
    ASSERT_NE(pauseMenu, nullptr);
    EXPECT_TRUE(level->Paused());
    const double pausedAt = session->LevelTime();
    Frames(30);  // half a second of real time: the window has grown in while the level stood still
    EXPECT_TRUE(pauseMenu->AnimationComplete());
    EXPECT_EQ(session->LevelTime(), pausedAt);
    Shot("level_1_pause");

    Engine::GameObject* resume = FindNamed("Resume");
    ASSERT_NE(resume, nullptr);
    ClickOnElement(*resume);
    Frames(10);
    EXPECT_FALSE(level->Paused());
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_GT(session->LevelTime(), pausedAt);

    // Three-, two- and one-star times of this level: 60, 90 and 130 s.
    while (session->LevelTime() < 59.5) session->Step();
    EXPECT_EQ(timer->StarsLeft(), 3u);
    while (session->LevelTime() < 60.5) session->Step();
    EXPECT_EQ(timer->StarsLeft(), 2u);
    while (session->LevelTime() < 90.5) session->Step();
    EXPECT_EQ(timer->StarsLeft(), 1u);
}

TEST_F(InterfaceScenarioTest, WinningShowsTheWinWindowWithItsStarsAndWritesTheResult) {
    Open("Level 1");
    std::ifstream file(Checkout() / "playtests" / "level_1.play");
    std::stringstream text;
    text << file.rdbuf();
    const Velora::PlayScriptParseResult parsed = Velora::ParsePlayScript(text.str(), "level_1.play");
    ASSERT_TRUE(parsed.Ok());
    Velora::PlayScriptRunner runner(*session, parsed.script);
    const Velora::PlayRunResult result = runner.Run(600.0);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.failures);
    ASSERT_TRUE(session->LevelComplete());
    Frames(60);

    auto* winMenu = dynamic_cast<Velora::WinMenu*>(Velora::Window::CurrentWindow());
    ASSERT_NE(winMenu, nullptr);
    Shot("level_1_win");
    const std::int32_t stars = result.endState.stars[1];  // the normal difficulty of a new profile
    EXPECT_GE(stars, 1);
    // The win window's big stars: one per star earned.
    std::vector<bool> shown;
    Engine::ForEachGameObject(
        [&shown](Engine::GameObject& object) {
            const Engine::Transform* parent = object.GetTransform().Parent();
            if (object.Name() == "Star" && parent != nullptr && parent->GetGameObject().Name().starts_with("Star ") &&
                parent->GetGameObject().Name().ends_with(" Slot")) {
                shown.push_back(object.ActiveSelf());
            }
            return true;
        },
        true);
    ASSERT_EQ(shown.size(), 3u);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(shown[static_cast<std::size_t>(k)], k < stars) << "star " << k + 1;

    auto* profile = Tessel::ProfileManager::Instance()->GetActiveProfile<Velora::VeloraPlayerProfile>();
    ASSERT_NE(profile, nullptr);
    const Velora::LevelResult& saved = profile->GetLevelResult("Level 1");
    EXPECT_TRUE(saved.Complete());
    EXPECT_EQ(saved.StarsCount(), stars);
}

}  // namespace
}  // namespace LevelUiScenarioTest
