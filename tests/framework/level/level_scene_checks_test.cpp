// The level scene checks raise no alarm on the economy scenario levels, which can all be played.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_validator.h"

#include "support/content_sources.h"
#include "support/source_path.h"

namespace LevelSceneChecksTest {
namespace {

TEST(LevelSceneChecksTest, ThePlayableScenarioLevelsPassWithoutWarnings) {
    const std::filesystem::path folder =
        TestSupport::SourcePath(__FILE__).parent_path().parent_path() / "economy" / "scenario";
    const Engine::ContentValidation result = Engine::ContentValidator::Validate(folder);
    EXPECT_EQ(result.scenes, 3u);
    EXPECT_THAT(TestSupport::ProblemTexts(result.problems), ::testing::IsEmpty());
}

}  // namespace
}  // namespace LevelSceneChecksTest
