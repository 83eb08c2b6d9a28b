// Play scripts: what a script means, every kind of mistake with its line and column, and written order lines.
#include "game/play/play_script.h"

#include <charconv>
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Velora::ParsePlayScript;
using Velora::PlayCommand;
using Velora::PlayCondition;

// Feeds script text to ParsePlayScript and checks the commands, the errors and their positions. A
// parse returns both a script and a list of errors, and bad lines do not stop the good ones from
// being kept, so a caller has to ask Ok() before playing the result. Other tests go the opposite
// way, from commands, names and times to text, and mostly parse that text again to see that it
// means the same. Lines and columns count from 1.
TEST(PlayScriptTest, TheDocumentedFormParses) {
    const Velora::PlayScriptParseResult parsed = ParsePlayScript(
        "# A level played from the start.\r\n"
        "seed 7   # the seed\r\n"
        "\r\n"
        "order \"Mud 2\" Task_ClearMud\n"
        "at 12.5 order \"Ferry hut\" Task_RepairHut\n"
        "wait 3.5\n"
        "wait-until state \"Ferry hut\" Repaired within 120\n"
        "wait-until stock Timber >= 10\n"
        "wait-until gone \"Mud 2\" within 30\n"
        "wait-until complete within 600\n"
        "expect state \"Ferry hut\" Repaired\n"
        "expect stock Provisions != 30.5\n"
        "\texpect complete",
        "level.play");
    ASSERT_TRUE(parsed.Ok()) << parsed.errors.front().ToString();
    const Velora::PlayScript& script = parsed.script;
    EXPECT_TRUE(script.hasSeed);
    EXPECT_EQ(script.seed, 7u);
    // Thirteen lines minus the comment, the seed and the blank one; the seed is stored on the
    // script and is not a command.
    ASSERT_EQ(script.commands.size(), 10u);

    const PlayCommand& order = script.commands[0];
    EXPECT_EQ(order.kind, PlayCommand::Kind::Order);
    EXPECT_EQ(order.objectName, "Mud 2");
    EXPECT_EQ(order.taskName, "Task_ClearMud");
    EXPECT_FALSE(order.at.has_value());
    // Comment, seed and blank lines still count, and "\r\n" counts as one line end.
    EXPECT_EQ(order.line, 4u);
    EXPECT_EQ(order.column, 1u);

    const PlayCommand& timed = script.commands[1];
    ASSERT_TRUE(timed.at.has_value());
    // Exact comparison is fine here: 12.5, like 3.5 and 30.5 below, has an exact binary form.
    EXPECT_EQ(*timed.at, 12.5);
    // The column is that of the command after the time: "at 12.5 " takes eight characters, so the
    // order begins at 9.
    EXPECT_EQ(timed.column, 9u);
    EXPECT_EQ(timed.objectName, "Ferry hut");

    EXPECT_EQ(script.commands[2].kind, PlayCommand::Kind::Wait);
    EXPECT_EQ(script.commands[2].seconds, 3.5);

    const PlayCommand& untilState = script.commands[3];
    EXPECT_EQ(untilState.kind, PlayCommand::Kind::WaitUntil);
    EXPECT_EQ(untilState.condition.kind, PlayCondition::Kind::State);
    EXPECT_EQ(untilState.condition.stateName, "Repaired");
    // The same field holds the length of a plain wait and the time limit of a wait-until.
    EXPECT_EQ(untilState.seconds, 120.0);

    const PlayCommand& untilStock = script.commands[4];
    EXPECT_EQ(untilStock.condition.kind, PlayCondition::Kind::Stock);
    EXPECT_EQ(untilStock.condition.resourceName, "Timber");
    EXPECT_EQ(untilStock.condition.comparison, PlayCondition::Comparison::GreaterOrEqual);
    EXPECT_EQ(untilStock.condition.value, 10.0);
    EXPECT_EQ(untilStock.seconds, Velora::PlayScript::kDefaultWithinSeconds);

    EXPECT_EQ(script.commands[5].condition.kind, PlayCondition::Kind::Gone);
    EXPECT_EQ(script.commands[6].condition.kind, PlayCondition::Kind::Complete);
    EXPECT_EQ(script.commands[8].condition.comparison, PlayCondition::Comparison::NotEqual);
    EXPECT_EQ(script.commands[8].condition.value, 30.5);
    EXPECT_EQ(script.commands[9].kind, PlayCommand::Kind::Expect);
    EXPECT_EQ(script.commands[9].line, 13u);

    // The written form of every command reads back as the same command.
    for (const PlayCommand& command : script.commands) {
        const Velora::PlayScriptParseResult again = ParsePlayScript(command.ToText(), "again.play");
        ASSERT_TRUE(again.Ok()) << command.ToText() << ": " << again.errors.front().ToString();
        ASSERT_EQ(again.script.commands.size(), 1u);
        EXPECT_EQ(again.script.commands[0].ToText(), command.ToText());
    }
}

TEST(PlayScriptTest, WithoutASeedLineTheSeedIsOne) {
    const Velora::PlayScriptParseResult parsed = ParsePlayScript("wait 1\n", "a.play");
    ASSERT_TRUE(parsed.Ok());
    // The flag tells a default seed from a written "seed 1", which would give the same number.
    EXPECT_FALSE(parsed.script.hasSeed);
    EXPECT_EQ(parsed.script.seed, 1u);
}

TEST(PlayScriptTest, MistakesNameTheFileLineAndColumn) {
    struct Case {
        const char* text;
        std::size_t line;
        std::size_t column;
        const char* message;
    };
    // A missing word is reported one past the end of the line: "order Rubble" has 12 characters,
    // so column 13. A wrong word is reported where it starts. For an unterminated quote or a
    // control character inside quotes that is the opening quote, while a stray quote inside a word
    // is reported at the quote itself. "2e6" is read as a number and then fails the range, whereas
    // "inf", "nan" and "1.5s" are not accepted as numbers. The seed 18446744073709551616 is 2^64,
    // one more than 64 bits hold.
    const Case cases[] = {
        {"order Rubble", 1, 13, "expected the task's name"},
        {"order", 1, 6, "expected the object's name"},
        {"order \"Mud 2 Task_ClearMud", 1, 7, "unterminated double quote"},
        {"order Mud\"2\" Task", 1, 10, "a double quote inside a word"},
        {"order \"Mud 2\"Task", 1, 14, "expected a blank after the closing double quote"},
        {"order \"\" Task", 1, 7, "empty name"},
        {"order a b c", 1, 11, "unexpected 'c'"},
        {"jump 3", 1, 1, "unknown command 'jump'"},
        {"\"order\" a b", 1, 1, "expected a command, found a quoted name"},
        {"wait", 1, 5, "expected game seconds"},
        {"wait soon", 1, 6, "expected game seconds after 'wait', found 'soon'"},
        {"wait -1", 1, 6, "out of range"},
        {"wait 2e6", 1, 6, "out of range"},
        {"wait inf", 1, 6, "found 'inf'"},
        {"wait nan", 1, 6, "found 'nan'"},
        {"wait 1.5s", 1, 6, "found '1.5s'"},
        {"at", 1, 3, "expected level seconds after 'at'"},
        {"at 5", 1, 5, "expected a command after 'at <seconds>'"},
        {"at 5 at 6 wait 1", 1, 6, "'at' cannot follow 'at'"},
        {"at 5 seed 3", 1, 6, "'seed' cannot follow 'at'"},
        {"wait-until", 1, 11, "expected a condition"},
        {"wait-until sunny", 1, 12, "unknown condition 'sunny'"},
        {"wait-until state Hut", 1, 21, "expected the state's name"},
        {"wait-until stock Wood => 3", 1, 23, "unknown comparison '=>'"},
        {"wait-until stock Wood >=", 1, 25, "expected a count after the comparison"},
        {"wait-until complete within 0", 1, 28, "'within' needs more than 0 seconds"},
        {"wait-until complete within", 1, 27, "expected game seconds after 'within'"},
        {"expect complete now", 1, 17, "unexpected 'now'"},
        {"seed", 1, 5, "expected the seed"},
        {"seed -1", 1, 6, "whole number"},
        {"seed 18446744073709551616", 1, 6, "whole number"},
        {"wait 1\nseed 3", 2, 1, "'seed' must come once, before every other line"},
        {"seed 1\nseed 2", 2, 1, "'seed' must come once"},
        {"# fine\n\n   wait x", 3, 9, "found 'x'"},
        {"wait 1\norder \"A\x01\" b", 2, 7, "control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Velora::PlayScriptParseResult parsed = ParsePlayScript(c.text, "bad.play");
        // Must stop here when nothing was reported, because front() of an empty list is undefined.
        ASSERT_FALSE(parsed.Ok());
        const Velora::PlayScriptError& error = parsed.errors.front();
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_THAT(error.message, ::testing::HasSubstr(c.message));
        EXPECT_THAT(error.ToString(), ::testing::StartsWith("bad.play:" + std::to_string(c.line) + ":" +
                                                            std::to_string(c.column) + ": "));
    }
}

TEST(PlayScriptTest, EveryBadLineIsReportedAndTheGoodOnesAreKept) {
    const Velora::PlayScriptParseResult parsed =
        ParsePlayScript("wait 1\nwait x\norder a b\nfly\nwait 2\n", "many.play");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].line, 2u);
    EXPECT_EQ(parsed.errors[1].line, 4u);
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.script.commands.size(), 3u);

    std::string flood;
    for (int i = 0; i < 100; ++i) flood += "nonsense\n";
    // The list stops growing at the limit, so a file of the wrong kind cannot flood the output.
    // The 100 bad lines have to be at least that many for the sizes to match.
    EXPECT_EQ(ParsePlayScript(flood, "flood.play").errors.size(), Velora::PlayScriptParseResult::kMaxErrors);
}

TEST(PlayScriptTest, InputIsBounded) {
    // Trailing blanks alone would be valid, so length is the one thing wrong: "wait 1 " adds 7
    // bytes to a run of blanks that already fills the limit.
    const std::string longLine = "wait 1 " + std::string(Velora::PlayScript::kMaxLineBytes, ' ');
    const Velora::PlayScriptParseResult line = ParsePlayScript("wait 1\n" + longLine + "\nwait 2", "long.play");
    ASSERT_EQ(line.errors.size(), 1u);
    EXPECT_EQ(line.errors[0].line, 2u);
    EXPECT_THAT(line.errors[0].message, ::testing::HasSubstr("longer than"));
    EXPECT_EQ(line.script.commands.size(), 2u);

    // One byte over the limit for the whole text. Being all '#', it would otherwise count as a
    // comment.
    const std::string huge(Velora::PlayScript::kMaxBytes + 1, '#');
    const Velora::PlayScriptParseResult big = ParsePlayScript(huge, "big.play");
    ASSERT_EQ(big.errors.size(), 1u);
    EXPECT_THAT(big.errors[0].message, ::testing::HasSubstr("larger than"));

    const Velora::PlayScriptParseResult missing = Velora::ReadPlayScript("/nonexistent/velora/none.play");
    ASSERT_EQ(missing.errors.size(), 1u);
    // An error about the whole file has no position, so the text goes from the path straight to
    // the message.
    EXPECT_EQ(missing.errors[0].ToString(), "/nonexistent/velora/none.play: the script cannot be read");
}

// A blank would split the name and '#' would start a comment, so both force quotes. Brackets do
// not, which lets indexed names such as Log[2] stand bare in a script.
TEST(PlayScriptTest, NamesAreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(Velora::QuoteScriptName("Rubble"), "Rubble");
    EXPECT_EQ(Velora::QuoteScriptName("Far crate"), "\"Far crate\"");
    EXPECT_EQ(Velora::QuoteScriptName("Crate#2"), "\"Crate#2\"");
    EXPECT_EQ(Velora::QuoteScriptName("Pack(Clone)[2]"), "Pack(Clone)[2]");
    EXPECT_EQ(Velora::QuoteScriptName(""), "\"\"");
    EXPECT_EQ(Velora::QuoteScriptName("say \"hi\""), "");
}

// A runner acts on "at T" after the first frame whose level time reaches T; the written time must pick out the
// very frame of the order, however the clock's float sums fall.
TEST(PlayScriptTest, WrittenOrderTimesSelectTheFrameOfTheOrder) {
    // Kept in float and summed frame by frame, so the rounding errors build up as they do in a
    // float clock. Near 1800 s neighbouring floats lie about 0.00012 s apart.
    float levelTime = 0.0f;
    // Below zero, so that the first frame, at time 0, also passes the check against the frame
    // before it.
    float previous = -1.0f;
    // 108000 frames, which is 30 minutes at 60 frames per second.
    for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
        const std::string line = Velora::FormatTimedOrder(levelTime, "Far crate", "Task_OpenCrate");
        const Velora::PlayScriptParseResult parsed = ParsePlayScript(line, "t.play");
        ASSERT_TRUE(parsed.Ok()) << line;
        const double at = *parsed.script.commands.at(0).at;
        // The written time must lie after the previous frame and not after this one. Rounding to
        // the nearest decimal could break that: the second frame is at about 0.016667 s, and
        // writing 0.017 would select the third, at about 0.033 s.
        ASSERT_LE(at, static_cast<double>(levelTime)) << line;
        ASSERT_GT(at, static_cast<double>(previous)) << line;
        EXPECT_EQ(parsed.script.commands[0].objectName, "Far crate");
        previous = levelTime;
        levelTime += 1.0f / 60.0f;
    }
}

}  // namespace
