// Real levels' interface under an autoplay: the scoped layout equals a full rebuild frame after frame.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/play/autoplayer.h"
#include "game/play/play_session.h"
#include "tests/support/source_path.h"

namespace LevelUiLayoutScopeTest {
namespace {

// Plays each listed level with an autoplayer and, on every seventh frame, reads the corners of the
// interface rectangles twice: as the step left them, and again after a forced rebuild. The two
// readings are matched by index, so nothing may step the session between them. The rebuild acts on
// the live interface, so play continues from the rebuilt layout and a difference has at most seven
// steps to build up before it is compared.
constexpr float kTolerance = 0.01f;
// An upper limit, since the loop also ends when the level completes; a full run compares frames 0,
// 7, up to 2394, which is 343 times.
constexpr int kFrames = 2400;
constexpr int kCompareEvery = 7;

std::filesystem::path Checkout() {
    // Four steps up: level_ui, game, tests, then the folder that holds content.
    return TestSupport::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

std::vector<std::array<Engine::Vec3, 4>> InterfaceCorners() {
    std::vector<std::array<Engine::Vec3, 4>> corners;
    const Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        for (const Engine::RectTransform* rect : scene.Root(i).GetComponentsInChildren<Engine::RectTransform>(true)) {
            corners.push_back(rect->WorldCorners());
        }
    }
    return corners;
}

class InterfaceLayoutScopeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }
};

TEST_P(InterfaceLayoutScopeTest, EveryFrameOfAnAutoplayEndsWithTheLayoutOfAFullRebuild) {
    Velora::PlaySession::Options options;
    options.contentFolder = Checkout() / "content";
    options.levelScene = GetParam();
    Velora::PlaySession session(options);
    ASSERT_TRUE(session.Load()) << session.Error();
    ASSERT_TRUE(session.RunUntilStarted(60.0));
    Velora::Autoplayer autoplayer(session, 1);
    int compared = 0;
    for (int frame = 0; frame < kFrames && !session.LevelComplete(); ++frame) {
        if (frame % Velora::Autoplayer::kPlanEveryFrames == 0) (void)autoplayer.PlanOnce();
        session.Step();
        if (frame % kCompareEvery != 0) continue;
        Engine::UiSystem* ui = Engine::UiSystem::Find();
        ASSERT_NE(ui, nullptr);
        // Copied before the rebuild, which would otherwise overwrite the values under test.
        const std::vector<std::array<Engine::Vec3, 4>> scoped = InterfaceCorners();
        ui->RebuildLayout();
        const std::vector<std::array<Engine::Vec3, 4>> full = InterfaceCorners();
        // Equal counts keep the indexing of the second list below within bounds.
        ASSERT_EQ(scoped.size(), full.size());
        for (std::size_t r = 0; r < scoped.size(); ++r) {
            for (std::size_t c = 0; c < 4; ++c) {
                ASSERT_NEAR(scoped[r][c].x, full[r][c].x, kTolerance) << "frame " << frame << ", rectangle " << r;
                ASSERT_NEAR(scoped[r][c].y, full[r][c].y, kTolerance) << "frame " << frame << ", rectangle " << r;
            }
        }
        ++compared;
    }
    // Without this, a level already complete before the first frame would pass with nothing
    // compared.
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, InterfaceLayoutScopeTest, ::testing::Values("Level 1", "Level 4", "Level 6"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may not contain spaces, so "Level 1" becomes "Level1".
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
}  // namespace LevelUiLayoutScopeTest
