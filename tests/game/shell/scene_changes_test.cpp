// Scene changes of a real level through the switcher: a restart keeps the map as the previous scene and brings the
// level's on-demand singletons back; the next-level action goes to the map; a level opened directly returns there.
#include <string>

#include <gtest/gtest.h>

#include "engine/object/find.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/core/scene_switcher.h"
#include "framework/profile/profile_manager.h"
#include "game/level/level_orders.h"
#include "game/level_ui/level_end_flow.h"
#include "game/level_ui/level_menu.h"
#include "game/level_ui/win_menu.h"
#include "game/level_ui/window.h"
#include "game/play/autoplayer.h"
#include "game/play/play_session.h"
#include "game/profile/velora_player_profile.h"

#include "support/source_path.h"

namespace ShellTest {
namespace {

std::filesystem::path ContentFolder() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

class SceneChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velora::PlaySession::Options options;
        options.contentFolder = ContentFolder();
        options.levelScene = "Level 1";
        options.startScene = "Map";
        options.withRenderSystem = true;
        session = std::make_unique<Velora::PlaySession>(options);
        ASSERT_TRUE(session->Load()) << session->Error();
    }

    // Runs until the change under way is over and `scene` is active (bounded).
    void Settle(const std::string& scene) {
        for (int frame = 0; frame < 3600; ++frame) {
            if (!Tessel::SceneSwitcher::IsSwitching() && Engine::SceneManager::ActiveSceneName() == scene) return;
            session->Step();
        }
        FAIL() << "\"" << scene << "\" did not become active (in \"" << Engine::SceneManager::ActiveSceneName()
               << "\")";
    }

    void EnterLevel() {
        Tessel::SceneSwitcher::SwitchScene("Level 1");
        Settle("Level 1");
        ASSERT_TRUE(session->RunUntilStarted(30.0));
    }

    static Velora::LevelMenu& Menu() {
        auto* menu = Engine::FindObjectOfType<Velora::LevelMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    std::unique_ptr<Velora::PlaySession> session;
};

TEST_F(SceneChangesTest, ARestartBringsTheLevelsSingletonsBackAndTheWinMenuStillReturnsToTheMap) {
    EnterLevel();
    ASSERT_NE(Velora::LevelOrders::Instance(), nullptr);
    ASSERT_NE(Tessel::PrefabsCache::Instance(), nullptr);
    const std::int32_t ordersBefore = Velora::LevelOrders::Instance()->GetInstanceID();

    Menu().Restart();
    Settle("Level 1");
    EXPECT_EQ(Tessel::SceneSwitcher::LastSceneName(), "Map") << "a reload keeps the previous scene";
    ASSERT_TRUE(session->RunUntilStarted(30.0));
    Velora::LevelOrders* orders = Velora::LevelOrders::Instance();
    ASSERT_NE(orders, nullptr) << "the order path exists again after the restart";
    EXPECT_NE(orders->GetInstanceID(), ordersBefore) << "the restarted level has its own";
    ASSERT_NE(Tessel::PrefabsCache::Instance(), nullptr) << "the template cache exists again after the restart";

    // The restarted level plays to its end through the order path, and the win menu goes back to the map.
    Velora::Autoplayer autoplayer(*session, 1);
    ASSERT_TRUE(autoplayer.Run(1800.0).won);
    for (int frame = 0; frame < 1200 && dynamic_cast<Velora::WinMenu*>(Velora::Window::CurrentWindow()) == nullptr;
         ++frame) {
        session->Step();
    }
    auto* win = dynamic_cast<Velora::WinMenu*>(Velora::Window::CurrentWindow());
    ASSERT_NE(win, nullptr);
    win->GoToTheMap();
    Settle("Map");
}

TEST_F(SceneChangesTest, NextLevelRecordsTheLevelAndGoesToTheMapWhereTheLevelCanBeEnteredAgain) {
    EnterLevel();
    Menu().NextLevel();
    Settle("Map");
    auto* profile = Tessel::ProfileManager::Instance()->GetActiveProfile<Velora::VeloraPlayerProfile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->GetLevelResult("Level 1").Complete());

    EnterLevel();
    ASSERT_NE(Velora::LevelOrders::Instance(), nullptr);
    ASSERT_NE(Tessel::PrefabsCache::Instance(), nullptr);
    Velora::Autoplayer autoplayer(*session, 2);
    EXPECT_TRUE(autoplayer.Run(1800.0).won);
}

TEST_F(SceneChangesTest, AnEmptyTargetFromALevelOpenedDirectlyGoesToTheMap) {
    // A fresh run that opens the level first has no previous scene.
    session.reset();
    Velora::PlaySession::Options options;
    options.contentFolder = ContentFolder();
    options.levelScene = "Level 1";
    session = std::make_unique<Velora::PlaySession>(options);
    ASSERT_TRUE(session->Load()) << session->Error();
    ASSERT_TRUE(Tessel::SceneSwitcher::LastSceneName().empty());
    Velora::LevelEndFlow::SwitchScene("");
    Settle("Map");
}

}  // namespace
}  // namespace ShellTest
