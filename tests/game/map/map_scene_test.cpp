// The real "Map" scene of the content folder: its buttons open with the player's results, its difficulty window
// shows the profile's choice. With VELORA_SHOT_DIR set (and a display) it saves the pictures of docs/shots/map.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/platform/application.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/toggle.h"
#include "engine/window/window.h"
#include "framework/localization/localization_manager.h"
#include "tests/game/map/map_test_support.h"
#include "tests/support/source_path.h"

namespace MapTest {
namespace {

// Four parent steps lead from this source file through tests/game/map, tests/game and tests to the
// project root, where "content" is looked up. Moving the file to another depth breaks the count.
std::filesystem::path ContentFolder() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

// Puts the engine services the authored scene needs on top of the bare runtime and profile of
// MapFixture. A test writes its results to the profile first and then calls Open, so the map
// starts with them already in place.
class MapSceneTest : public MapFixture {
protected:
    // The base set-up runs first because it initializes the profile. The content has to be loaded
    // here, since Open asks for the "Map" scene by name only and no test registers one in code.
    void SetUp() override {
        MapFixture::SetUp();
        Engine::Application::SetHeadless(true);
        Engine::Screen::SetSize(1920, 1080);
        ASSERT_TRUE(content.Load(ContentFolder()));
        // The folder link must exist before the localization manager is first asked for, as that
        // is where the tables are read from. Loading spans frames, so the driver runs until the
        // manager reports that it is ready.
        if (ShotsWanted()) {
            // Pictures show the texts of the language tables, read from the installed data (under VELORA_HOME).
            std::filesystem::create_directory_symlink(ContentFolder(), home.Path() / "installed");
            (void)Tessel::LocalizationManager::Instance();
            driver.RunUntil([] { return Tessel::LocalizationManager::IsInited(); });
        }
    }

    // Ten frames of 0.05 s give the scene half a second of game time to start before a test reads
    // it.
    Velora::Map& Open() {
        Engine::SceneManager::LoadScene("Map");
        driver.RunFrames(10);
        auto* map = Engine::FindObjectOfType<Velora::Map>();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // An unset variable and one set to an empty text both mean that no pictures are wanted.
    static bool ShotsWanted() {
        const char* folder = std::getenv("VELORA_SHOT_DIR");
        return folder != nullptr && *folder != '\0';
    }

    // Without the folder variable this returns at once, so the tests can call it freely on a
    // machine with no display. The window is local to the call. A failed open ends only this
    // helper, after marking the test as failed.
    void Shot(const std::string& name) {
        if (!ShotsWanted()) return;
        Engine::Window window(runtime);
        Engine::Window::Options options;
        options.width = 1920;
        options.height = 1080;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        // 40 frames of 0.05 s are two seconds of game time before the picture is taken.
        for (int frame = 0; frame < 40; ++frame) {
            (void)window.PumpEvents();
            runtime.Frame(kFrame);
        }
        EXPECT_TRUE(window.SaveScreenshot(
            (std::filesystem::path(std::getenv("VELORA_SHOT_DIR")) / (name + ".png")).string(), error))
            << error;
        window.Present();
    }

    // These members hold references to the base fixture's runtime, so they are built after it and
    // destroyed before it. The backend has to stay declared ahead of the render system that takes
    // it.
    Engine::AudioSystem audio{runtime};
    Engine::NullRenderBackend backend;
    Engine::RenderSystem render{runtime, backend};
    Engine::ContentDatabase content{runtime};
};

TEST_F(MapSceneTest, NewPlayerSeesOnlyTheFirstLevelOpenAndSelected) {
    Velora::Map& map = Open();
    ASSERT_GE(map.LevelButtons().size(), 6u);
    EXPECT_EQ(map.SelectedLevel(), "Level 1");
    for (std::size_t i = 0; i < map.LevelButtons().size(); ++i) {
        const Velora::LevelButton* button = map.LevelButtons()[i].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Active(), i == 0) << button->LevelScene();
    }
    Shot("map_new_profile");
}

// Each won level opens the one after it: with 1 to 3 complete, level 4 is active and selected,
// while 5 and 6 stay closed.
TEST_F(MapSceneTest, WonLevelsShowTheirStarsAndOpenTheRoad) {
    Complete("Level 1", 3);
    Complete("Level 2", 2);
    Complete("Level 3", 5);
    Velora::Map& map = Open();
    EXPECT_EQ(map.SelectedLevel(), "Level 4");
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(Button(map, level).Active(), level <= 4) << level;
    // An image with no sprite gives an empty name, so a missing picture shows up as a failed
    // comparison.
    const auto spriteName = [&map](int level) {
        const auto* image = Button(map, level).GetGameObject().GetComponent<Engine::UiImage>();
        return image->GetSprite() != nullptr ? image->GetSprite()->Name() : std::string();
    };
    EXPECT_EQ(spriteName(1), "map_level_stars3");
    EXPECT_EQ(spriteName(2), "map_level_stars2");
    EXPECT_EQ(spriteName(3), "map_level_stars5");
    EXPECT_EQ(spriteName(4), "map_level_open");
    Shot("map_levels_1_to_3_won");
}

// The mode is stored before the scene opens. The window must then show the stored 2 as kHard
// without any choice made in it.
TEST_F(MapSceneTest, DifficultyWindowOpensWithTheProfilesChoice) {
    Profile()->SetGameMode(2);
    Open();
    Engine::GameObject* opener = Engine::FindGameObject("Map Canvas/Safe Area/Difficulty Button");
    ASSERT_NE(opener, nullptr);
    // The click goes through the scene's own button, so the test also covers how the content
    // connects it to the window.
    opener->GetComponent<Engine::Button>()->Click();
    driver.RunFrames(5);
    auto* window = Engine::FindObjectOfType<Velora::Difficulty>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->WindowObject().ActiveInHierarchy());
    EXPECT_EQ(window->ChosenDifficulty(), Velora::Difficulty::kHard);
    Shot("map_difficulty_window");
}

}  // namespace
}  // namespace MapTest
