// The splash configuration reader: line endings, skipped lines, the three fields and the refused names.
#include "game/shell/splash_config.h"

#include <clocale>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ShellTest {
namespace {

using Velora::SplashConfig;

// Feeds literal text to SplashConfig::Read and checks the pictures and problems that come back.
// Line is one row of a table: a text and what reading it must give, where a refused row leaves
// name, seconds and stretch unused. The first test reads each row as a text of its own, the second
// reads one text with mixed line endings, and the third calls ParseSeconds under a changed numeric
// locale that it puts back at the end.
struct Line {
    const char* text;
    bool accepted;
    const char* name;
    float seconds;
    bool stretch;
};

TEST(SplashConfigTest, EachLineIsReadOrSkippedWithAReason) {
    const std::vector<Line> lines = {
        {"studio.png;2.5;True", true, "studio.png", 2.5f, true},
        {"engine.png;2;false", true, "engine.png", 2.0f, false},
        {"  spaced.png ; 0.75 ; TRUE ", true, "spaced.png", 0.75f, true},
        {"zero.png;0;False", true, "zero.png", 0.0f, false},
        {"comma.png;1,5;True", false, "", 0, false},
        {"word.png;soon;True", false, "", 0, false},
        {"negative.png;-1;True", false, "", 0, false},
        {"infinite.png;inf;True", false, "", 0, false},
        {"nan.png;nan;True", false, "", 0, false},
        {"flag.png;1;yes", false, "", 0, false},
        {"two.png;1", false, "", 0, false},
        {"four.png;1;True;extra", false, "", 0, false},
        {";1;True", false, "", 0, false},
        {"../x.png;1;True", false, "", 0, false},
        {"a/b.png;1;True", false, "", 0, false},
        {"a\\b.png;1;True", false, "", 0, false},
        {"C:x.png;1;True", false, "", 0, false},
        {"http://x;1;True", false, "", 0, false},
        {"x..png;1;True", false, "", 0, false},
        {"tab\tname.png;1;True", false, "", 0, false},
    };
    for (const Line& line : lines) {
        const SplashConfig::Result result = SplashConfig::Read(line.text);
        // Names the row in any failure below; without it the loop would not show which text
        // failed.
        SCOPED_TRACE(line.text);
        if (!line.accepted) {
            EXPECT_TRUE(result.images.empty());
            ASSERT_EQ(result.problems.size(), 1u);
            // Each row is a whole text, so its only line is number 1.
            EXPECT_THAT(result.problems[0], ::testing::StartsWith("config.csv line 1: "));
            continue;
        }
        ASSERT_EQ(result.images.size(), 1u) << ::testing::PrintToString(result.problems);
        EXPECT_EQ(result.images[0].ImageName, line.name);
        EXPECT_FLOAT_EQ(result.images[0].Duration, line.seconds);
        EXPECT_EQ(result.images[0].Stretch, line.stretch);
        EXPECT_TRUE(result.problems.empty());
    }
}

TEST(SplashConfigTest, CommentsBlankLinesAndEveryLineEndingLeaveThePicturesInOrder) {
    // The mix counts as eight lines: comment, blank, first.png, second.png after a lone CR, blank,
    // comment, bad line, third.png. CR LF taken as two endings would move the bad line from 7 to
    // 9.
    const SplashConfig::Result result = SplashConfig::Read(
        "# splash pictures\r\n\r\nfirst.png;2.5;True\rsecond.png;2;False\n\n# end\nbad line\r\nthird.png;1;true");
    ASSERT_EQ(result.images.size(), 3u);
    EXPECT_EQ(result.images[0].ImageName, "first.png");
    EXPECT_EQ(result.images[1].ImageName, "second.png");
    EXPECT_EQ(result.images[2].ImageName, "third.png");
    EXPECT_THAT(result.problems, ::testing::ElementsAre(::testing::StartsWith("config.csv line 7: ")))
        << "lines are counted over every ending, CR LF as one";
    EXPECT_TRUE(SplashConfig::Read("").images.empty());
    EXPECT_TRUE(SplashConfig::Read("\r\n\n\r").problems.empty());
}

TEST(SplashConfigTest, SecondsAreReadWithAPointWhateverTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = before != nullptr ? before : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "pl_PL.UTF-8"}) {
        // A name that is not installed gives null and leaves the locale as it was, so the next one
        // is tried.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = true;
            break;
        }
    }
    float seconds = 0.0f;
    // The checks are EXPECT, not ASSERT, so a failure still reaches the line that restores the
    // process-wide locale.
    EXPECT_TRUE(SplashConfig::ParseSeconds("1.5", seconds));
    EXPECT_FLOAT_EQ(seconds, 1.5f);
    EXPECT_FALSE(SplashConfig::ParseSeconds("1,5", seconds)) << "neither 1 nor 15";
    EXPECT_FLOAT_EQ(seconds, 1.5f) << "a refused field leaves the value alone";
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!commaLocale) GTEST_LOG_(INFO) << "no comma locale installed; checked under the current one";
}

}  // namespace
}  // namespace ShellTest
