// The whole run without a window: start-up, splash, a new player, the map, the first level won, back on the map;
// then the next start with the same profile folder.
#include "game/play/shell_loop.h"

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "framework/profile/profile_format.h"
#include "game/profile/level_result.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/profile/profile_test_support.h"

#include "support/source_path.h"

namespace PlayTest {
namespace {

std::filesystem::path ContentFolder() {
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

TEST(ShellLoopTest, TheRunGoesFromTheStartSceneThroughMenuAndMapToAWonFirstLevelAndBack) {
    GameTest::ScratchFolder scratch;
    Velora::ShellLoopOptions options;
    options.contentFolder = ContentFolder();
    options.profileFolder = scratch.Path() / "QV";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Velora::RunShellLoop(options, out, err), 0) << err.str() << out.str();

    std::vector<std::string> scenes;
    std::istringstream lines(out.str());
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Scene: ", 0) == 0) scenes.push_back(line.substr(7));
        if (line.rfind("Result: ", 0) == 0) result = line;
    }
    EXPECT_THAT(scenes, ::testing::ElementsAre("Boot", "Splash", "Main", "Map", "Level 1", "Map"));
    EXPECT_THAT(result, ::testing::StartsWith("Result: \"Level 1\" won in "));
    EXPECT_THAT(result, ::testing::HasSubstr("by \"Wren\""));

    // The player made in the menu and the won level are on disk, in the run's own folder.
    const Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(options.profileFolder / "Wren.profile");
    ASSERT_TRUE(bytes.IsOk()) << bytes.Error();
    Tessel::ProfileFileContent saved = GameTest::ReadContent(bytes.Value());
    auto* profile = dynamic_cast<Velora::VeloraPlayerProfile*>(saved.profile.get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->PlayerName(), "Wren");
    EXPECT_TRUE(profile->GetLevelResult("Level 1").Complete());
    EXPECT_TRUE(Engine::Files::IsFile(options.profileFolder / "profiles.collection"));

    // The next start finds the player as they left it: no new-player window, the same name, the level still won.
    std::ostringstream againOut;
    std::ostringstream againErr;
    ASSERT_EQ(Velora::RunShellLoop(options, againOut, againErr), 0) << againErr.str() << againOut.str();
    EXPECT_THAT(againOut.str(), ::testing::HasSubstr("by \"Wren\""));
    const Engine::Result<Engine::Bytes> again = Engine::Files::ReadBytes(options.profileFolder / "Wren.profile");
    ASSERT_TRUE(again.IsOk()) << again.Error();
    Tessel::ProfileFileContent reread = GameTest::ReadContent(again.Value());
    auto* returning = dynamic_cast<Velora::VeloraPlayerProfile*>(reread.profile.get());
    ASSERT_NE(returning, nullptr);
    EXPECT_TRUE(returning->GetLevelResult("Level 1").Complete());
}

}  // namespace
}  // namespace PlayTest
