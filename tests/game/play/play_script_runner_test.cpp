// The script runner on the fixture level: a winning script, failing lines, exit codes, deterministic replay.
#include "game/play/play_script_runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/object/game_object.h"
#include "framework/levelobject/level_object.h"
#include "game/play/headless_play.h"
#include "tests/engine/platform/child_process.h"
#include "tests/game/play/play_test_support.h"

namespace {

using ::testing::HasSubstr;

// Plays scripts on the fixture level and checks the end state, the failure texts, the exit codes
// and the replay hash. Most tests hand script text to PlayTest::RunScript, which parses it, loads
// a fresh session with the script's seed and plays it up to a limit of game time. The shared-names
// test drives a PlaySession directly, and the exit-code test goes through files on disk and
// RunHeadlessPlay. The winning script is read from the fixture folder and shared by three tests,
// one of which edits its text, so its wording matters as well as its outcome.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The replay test cuts and swaps lines of this text. It needs the exact lines "order Rubble
// Task_ClearRubble" and "order Log Task_ChopLog", with the rubble first.
std::string WinningScript() { return ReadFile(PlayTest::FixtureFolder() / "playtests" / "fixture_level.play"); }

TEST(PlayScriptRunnerTest, TheFixtureScriptWinsTheLevel) {
    // The check for logged errors runs in the destructor, so this must be declared before the run
    // to cover loading and playing.
    PlayTest::NoErrorsLogged noErrors;
    const Velora::PlayRunResult result = PlayTest::RunScript(WinningScript());
    EXPECT_TRUE(result.ok) << ::testing::PrintToString(result.failures);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(result.refusedOrders.empty());
    const Velora::EndState& end = result.endState;
    EXPECT_TRUE(end.complete);
    EXPECT_GT(end.levelTime, 10.0);
    // Easy always earns 3; the other two follow the fixture's star times (15 / 30 / 45 / 60 s).
    EXPECT_EQ(end.stars[0], 3);
    // The bounds are uneven: exactly 15 s already falls to 3 stars, while exactly 30 s still earns
    // 3. A win at 28 s gives 3, at 40 s gives 2 and at 50 s gives 1.
    EXPECT_EQ(end.stars[1], end.levelTime < 15 ? 5 : end.levelTime <= 30 ? 3 : end.levelTime <= 45 ? 2 : 1);
    const auto hut = std::find_if(end.objects.begin(), end.objects.end(),
                                  [](const Velora::EndState::ObjectEntry& entry) { return entry.name == "Hut"; });
    ASSERT_NE(hut, end.objects.end());
    EXPECT_EQ(hut->state, "Built");
    // Removal shows as absence: the object list of the end state may hold no entry of that name.
    EXPECT_TRUE(std::none_of(end.objects.begin(), end.objects.end(),
                             [](const Velora::EndState::ObjectEntry& entry) { return entry.name == "Boulder"; }));
}

TEST(PlayScriptRunnerTest, AFailingLineStopsTheRunAndSaysWhy) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // Positions point at the part that failed. An unknown object is reported at its name (column
    // 7, after "order "), a refused order at the command itself (column 1), and a condition at its
    // first word: column 12 after "wait-until ", column 8 after "expect ".
    const Case cases[] = {
        {"order Rubble Task_ClearRubble\norder Nobody Task_ClearRubble\n",
         "test.play:2:7: no level object named \"Nobody\""},
        {"order Hut Task_BuildHut\n",
         "test.play:1:1: order \"Hut\" Task_BuildHut refused (NotAffordable): missing Wood"},
        {"order Rubble Task_ChopLog\n",
         "test.play:1:1: order \"Rubble\" Task_ChopLog refused (TaskNotOffered): \"Rubble\" is in state \"Rubble\""},
        {"order \"Dark shed\" Task_OpenCrate\n", "refused (ObjectInDark)"},
        {"order Gate Task_OpenGate\n", "refused (TaskRestricted)"},
        {"order \"Far crate\" Task_OpenCrate\norder \"Far log\" Task_ChopLog\norder \"Far rubble\" Task_ClearRubble\n"
         "order \"Far shed\" Task_OpenCrate\n",
         "test.play:4:1: order \"Far shed\" Task_OpenCrate refused (NoPath)"},
        {"order Rubble Task_ClearRubble\norder Rubble Task_ClearRubble\n",
         "test.play:2:1: order \"Rubble\" "
         "Task_ClearRubble refused (NotQueued)"},
        {"wait-until state Hut Built within 5\n",
         "test.play:1:12: state Hut Built not met within 5.00 s: \"Hut\" is in state \"Site\""},
        {"wait-until stock Wood >= 1 within 2\n", "not met within 2.00 s: the stock holds 0 Wood"},
        {"expect gone Rubble\n", "test.play:1:8: expected gone Rubble: \"Rubble\" is still there, in state \"Rubble\""},
        {"expect complete\n", "expected complete: the level is not complete"},
        {"wait 70\n", "the run's limit of game time passed during the wait"},
        {"at 70 order Rubble Task_ClearRubble\n", "the run's limit of game time passed before level time 70.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PlayTest::NoErrorsLogged noErrors;
        // The limit of 60 s is what makes "wait 70" and "at 70" fail; under RunScript's default of
        // 600 s both times would fit.
        const Velora::PlayRunResult result = PlayTest::RunScript(c.script, 60.0);
        EXPECT_FALSE(result.ok);
        // Must be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_THAT(result.failures[0], HasSubstr(c.failure));
    }
}

TEST(PlayScriptRunnerTest, UnknownTasksAndResourcesAreReportedBeforeThePlay) {
    PlayTest::NoErrorsLogged noErrors;
    // The parser has to accept these names, since RunScript expects a clean parse; they are
    // refused later, by the runner. Unlike a line that fails during play, which ends the run, all
    // three bad names are reported together.
    const Velora::PlayRunResult result =
        PlayTest::RunScript("order Rubble Task_Fly\nwait 1\nexpect stock Gold >= 1\norder Log Task_Swim\n");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.failures, ::testing::ElementsAre("test.play:1:14: unknown task \"Task_Fly\"",
                                                        "test.play:3:14: unknown resource \"Gold\"",
                                                        "test.play:4:11: unknown task \"Task_Swim\""));
    // Nothing was played: the level did not even start.
    EXPECT_EQ(result.endState.levelTime, 0.0);
}

TEST(PlayScriptRunnerTest, SharedNamesAreOrderedByIndex) {
    PlayTest::NoErrorsLogged noErrors;
    auto session = PlayTest::LoadFixture();
    ASSERT_TRUE(session->RunUntilStarted(5.0));
    Tessel::LevelObject* rubble = session->FindLevelObject("Rubble").levelObject;
    ASSERT_NE(rubble, nullptr);
    EXPECT_EQ(session->ScriptName(*rubble), "Rubble");
    // After the rename two objects answer to "Log", while the pointer still identifies the one
    // that was the rubble.
    rubble->GetGameObject().SetName("Log");
    const Velora::PlaySession::Lookup shared = session->FindLevelObject("Log");
    EXPECT_EQ(shared.levelObject, nullptr);
    EXPECT_TRUE(shared.ambiguous);
    EXPECT_THAT(shared.error, HasSubstr("2 level objects are named \"Log\""));
    const std::string first = session->ScriptName(*rubble);
    // Which of the two gets index 1 is left open, so either is accepted; what counts is that the
    // indexed name leads back to the same object.
    EXPECT_THAT(first, ::testing::MatchesRegex("Log\\[[12]\\]"));
    EXPECT_EQ(session->FindLevelObject(first).levelObject, rubble);
    // Indexes start at 1, so with two objects both [3] and [0] lie outside the range and find
    // nothing.
    EXPECT_EQ(session->FindLevelObject("Log[3]").levelObject, nullptr);
    EXPECT_THAT(session->FindLevelObject("Log[3]").error, HasSubstr("2 level objects are named \"Log\""));
    EXPECT_EQ(session->FindLevelObject("Log[0]").levelObject, nullptr);
}

TEST(PlayScriptRunnerTest, ExitCodesTellSuccessFailureAndBadInput) {
    PlayTest::NoErrorsLogged noErrors;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velora_play_exit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    struct Case {
        std::string script;
        std::string level;
        int exitCode;
        const char* err;
    };
    // Code 1 means the script was played and failed; code 2 means the play could not begin,
    // through a script that does not parse or a level that does not load.
    const Case cases[] = {
        {write("win.play", WinningScript()), PlayTest::kFixtureLevel, 0, ""},
        {write("fail.play", "expect complete\n"), PlayTest::kFixtureLevel, 1, "expected complete"},
        {write("bad.play", "wait x\n"), PlayTest::kFixtureLevel, 2, "bad.play:1:6: expected game seconds"},
        {write("none.play", "wait 1\n"), "No Such Level", 2, "The scene \"No Such Level\" did not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        std::ostringstream err;
        Velora::HeadlessPlayOptions options;
        options.contentFolder = PlayTest::FixtureFolder();
        options.levelScene = c.level;
        options.scriptPath = c.script;
        options.maxGameSeconds = 600.0;
        // A missing scene logs its own error; that is the point of the case.
        Engine::LogCapture quiet;
        EXPECT_EQ(Velora::RunHeadlessPlay(options, out, err), c.exitCode) << err.str();
        EXPECT_THAT(err.str(), HasSubstr(c.err));
        // A failed play still prints its end-state hash as the last line; bad input has no end
        // state to hash.
        if (c.exitCode != 2) {
            EXPECT_THAT(out.str(), ::testing::ContainsRegex("End-state hash: [0-9a-f]{16}\n$"));
        }
    }
    // The loop uses EXPECT and not ASSERT, so a failed case still reaches this cleanup.
    std::filesystem::remove_all(folder);
}

// The same seed and script give the same hash, within one process and in another; changing one order or the
// seed's draws changes it.
TEST(PlayScriptRunnerTest, ReplaysAreDeterministic) {
    PlayTest::NoErrorsLogged noErrors;
    const std::string script = WinningScript();
    const Velora::PlayRunResult first = PlayTest::RunScript(script);
    const Velora::PlayRunResult second = PlayTest::RunScript(script);
    // Two runs that failed alike would also agree, so the comparison needs a run that succeeded.
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.endState.CanonicalText(), second.endState.CanonicalText());
    EXPECT_EQ(first.endState.HashText(), second.endState.HashText());

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const int status = Engine::Testing::RunInChildProcess([&] {
        ::close(pipeEnds[0]);
        const std::string hash = PlayTest::RunScript(script).endState.HashText();
        // The child's result becomes the status checked below, so a short write shows up as 1.
        return ::write(pipeEnds[1], hash.data(), hash.size()) == static_cast<ssize_t>(hash.size()) ? 0 : 1;
    });
    ::close(pipeEnds[1]);
    char buffer[32] = {};
    // The parent's write end is closed by now, so a child that wrote nothing yields end of file
    // instead of a read that blocks for good.
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    ::close(pipeEnds[0]);
    EXPECT_EQ(status, 0);
    // A failed read returns -1, which must not become a huge length; it is taken as empty text.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), first.endState.HashText());

    // The log is chopped before the rubble is cleared: the same goals, another end.
    std::string swapped = script;
    const std::string rubble = "order Rubble Task_ClearRubble\n";
    const std::string log = "order Log Task_ChopLog\n";
    swapped.replace(swapped.find(rubble), rubble.size(), log);
    // After the first replacement the log line stands twice. Searching from one past its first
    // occurrence finds the original one, which becomes the rubble line.
    swapped.replace(swapped.find(log, swapped.find(log) + 1), log.size(), rubble);
    const Velora::PlayRunResult reordered = PlayTest::RunScript(swapped);
    ASSERT_TRUE(reordered.ok) << ::testing::PrintToString(reordered.failures);
    EXPECT_NE(reordered.endState.HashText(), first.endState.HashText());

    // A wait before the first order shifts everything.
    const Velora::PlayRunResult later = PlayTest::RunScript("seed 7\nwait 0.5\n" + script.substr(script.find("order")));
    // Everything before the first "order" was cut off, the seed line included, because a second
    // seed is a parse error. The word "order" must therefore not occur in the script's header.
    ASSERT_TRUE(later.ok) << ::testing::PrintToString(later.failures);
    EXPECT_NE(later.endState.HashText(), first.endState.HashText());
}

TEST(EndStateTest, TheHashIsFnv1a64OfTheCanonicalText) {
    EXPECT_EQ(Velora::Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Velora::Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Velora::Fnv1a64("foobar"), 0x85944171f73967e8ULL);

    Velora::EndState state;
    state.frames = 120;
    state.levelTime = 1.0 - 1e-7;
    state.complete = true;
    state.stock = {{"Wood", 2.0006}};
    state.objects = {{"Hut", "Built", 20.0004, -0.0004}};
    // Times become frames at 60 per second, rounded: 0.9999999 s is 59.999994 frames, written as
    // 60. Amounts and positions become rounded thousandths: 2.0006 gives 2001, 20.0004 gives
    // 20000, and -0.0004 gives 0 without a minus sign. Tabs set off the object's name and state,
    // since names may contain blanks.
    EXPECT_EQ(state.CanonicalText(),
              "frames 120\nlevel-frames 60\ncomplete 1\nstock Wood 2001\nobject Hut\tBuilt\t20000 0\n");
    EXPECT_EQ(state.HashText().size(), 16u);
    EXPECT_EQ(state.Hash(), Velora::Fnv1a64(state.CanonicalText()));
}

}  // namespace
