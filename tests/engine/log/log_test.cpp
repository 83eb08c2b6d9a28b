// Tests of the log: console line format, minimum level, captures and their nesting, misbehaving contexts.
#include "engine/log/log.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Exercises the log through its two outlets, the console on stderr and LogCapture objects, and
// checks which of them gets a line and in what form. ConsoleOutputOf runs a piece of code and
// returns what it wrote to stderr, while captures are inspected directly. The context classes
// supply a name for a line in three ways: plainly, by throwing, and by logging again during the
// lookup. The minimum level is shared by the whole process, so tests that change it hold a
// MinimumLevelGuard.
class NamedContext : public LogContext {
public:
    explicit NamedContext(std::string name) : _name(std::move(name)) {}
    [[nodiscard]] std::string LogName() const override { return _name; }

private:
    std::string _name;
};

// Fails on the name lookup, which the log makes while it is building a line; the line itself must
// survive that.
class ThrowingContext : public LogContext {
public:
    [[nodiscard]] std::string LogName() const override { throw std::runtime_error("no name yet"); }
};

// A context whose name lookup itself logs, as an object might while it reports a problem with itself.
class LoggingContext : public LogContext {
public:
    [[nodiscard]] std::string LogName() const override {
        Log::Warning("looked up my name");
        return "Chatty";
    }
};

// Restores the level in its destructor, so the old value comes back even when a failed ASSERT
// leaves the test early.
class MinimumLevelGuard {
public:
    MinimumLevelGuard() : _previous(Log::MinimumLevel()) {}
    // A copy would restore the same level a second time, possibly after another change, so copying
    // is ruled out.
    MinimumLevelGuard(const MinimumLevelGuard&) = delete;
    MinimumLevelGuard& operator=(const MinimumLevelGuard&) = delete;
    ~MinimumLevelGuard() { Log::SetMinimumLevel(_previous); }

private:
    LogLevel _previous;
};

// Everything the console received while `body` ran.
template <typename Body>
std::string ConsoleOutputOf(Body body) {
    ::testing::internal::CaptureStderr();
    body();
    // Flushed before the captured text is taken, so that lines the log may still hold are part of
    // the result.
    Log::Flush();
    return ::testing::internal::GetCapturedStderr();
}

TEST(LogTest, ConsoleLineShowsLevelMessageAndContext) {
    const NamedContext context("Main Base (Base)");
    const std::string output = ConsoleOutputOf([&] {
        Log::Warning("worker has no path", &context);
        Log::Error("clip missing");
    });
    EXPECT_THAT(output, HasSubstr("[warning] worker has no path [context: Main Base (Base)]\n"));
    EXPECT_THAT(output, HasSubstr("[error] clip missing\n"));
    // A line without a context must leave out the whole bracket, not print an empty one.
    EXPECT_THAT(output, Not(HasSubstr("clip missing [context")));
}

TEST(LogTest, MinimumLevelHidesLessSevereLinesFromTheConsole) {
    const MinimumLevelGuard guard;
    Log::SetMinimumLevel(LogLevel::Warning);
    EXPECT_EQ(Log::MinimumLevel(), LogLevel::Warning);
    std::string output = ConsoleOutputOf([] {
        Log::Debug("debug detail");
        Log::Info("normal line");
        Log::Warning("warning line");
    });
    EXPECT_THAT(output, Not(HasSubstr("debug detail")));
    EXPECT_THAT(output, Not(HasSubstr("normal line")));
    EXPECT_THAT(output, HasSubstr("warning line"));

    Log::SetMinimumLevel(LogLevel::Off);
    output = ConsoleOutputOf([] { Log::Error("even errors"); });
    // The whole output is compared, so even a stray line break would fail here.
    EXPECT_EQ(output, "");
}

TEST(LogTest, CaptureRecordsEveryLevelInOrderWithContextNames) {
    const MinimumLevelGuard guard;
    Log::SetMinimumLevel(LogLevel::Error);  // captures do not depend on the console's level
    const NamedContext context("Gate (LevelObject)");
    LogCapture capture;
    Log::Info("first", &context);
    Log::Debug("second");
    Log::Warning("third");
    Log::Error("fourth", &context);
    // Write with an explicit level must give the same kind of record as the named calls, and it
    // brings the Info count to two.
    Log::Write(LogLevel::Info, "fifth");

    const std::vector<LogLine> expected = {
        {LogLevel::Info, "first", "Gate (LevelObject)"},
        {LogLevel::Debug, "second", ""},
        {LogLevel::Warning, "third", ""},
        {LogLevel::Error, "fourth", "Gate (LevelObject)"},
        {LogLevel::Info, "fifth", ""},
    };
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2U);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1U);
    // "hir" is a part of "third": Contains looks for a piece of the message, not the whole of it.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "hir"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "third"));  // the level must match too
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LogTest, SilentCaptureKeepsLinesOffTheConsoleAndEchoShowsThem) {
    const std::string silent = ConsoleOutputOf([] {
        // The capture lives inside the lambda, so it has ended by the time the console text is
        // collected; the line must not be released to the console when it ends.
        LogCapture capture;
        Log::Error("kept quiet");
    });
    EXPECT_THAT(silent, Not(HasSubstr("kept quiet")));

    const std::string echoed = ConsoleOutputOf([] {
        LogCapture capture(LogCapture::Console::Echo);
        Log::Error("shown and kept");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "shown and kept"));
    });
    EXPECT_THAT(echoed, HasSubstr("shown and kept"));
}

TEST(LogTest, InnermostCaptureTakesTheLinesUntilItEnds) {
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "during"));
        // One line only: "before" stays with the outer capture and is not handed on to the inner
        // one.
        EXPECT_EQ(inner.Lines().size(), 1U);
    }
    Log::Info("after");
    // Asserted, since the next lines index into the vector. "during" is missing here because a
    // capture does not pass its lines outwards.
    ASSERT_EQ(outer.Lines().size(), 2U);
    EXPECT_EQ(outer.Lines()[0].message, "before");
    EXPECT_EQ(outer.Lines()[1].message, "after");
}

TEST(LogTest, CapturesEndingOutOfOrderLeaveTheOthersWorking) {
    // Held by pointer so that it can end before `second`, which scope order alone would not allow.
    auto first = std::make_unique<LogCapture>();
    LogCapture second;
    first.reset();  // not the innermost: removed from the middle
    Log::Info("still captured");
    EXPECT_TRUE(second.Contains(LogLevel::Info, "still captured"));
}

TEST(LogTest, ContextWhoseNameThrowsStillGivesALine) {
    const ThrowingContext context;
    LogCapture capture;
    Log::Error("broken object", &context);
    ASSERT_EQ(capture.Lines().size(), 1U);
    EXPECT_EQ(capture.Lines()[0].message, "broken object");
    // The text of the exception takes the place of the name, so the reader still sees why there is
    // none.
    EXPECT_THAT(capture.Lines()[0].context, HasSubstr("no name yet"));
}

TEST(LogTest, LoggingFromInsideALineDoesNotDeadlock) {
    const LoggingContext context;
    LogCapture capture;
    const std::string output = ConsoleOutputOf([&] { Log::Error("outer line", &context); });
    // The nested line cannot enter the capture while it is being written to; it goes to the console.
    EXPECT_THAT(output, HasSubstr("looked up my name"));
    // Only the outer line is in the capture. Its context is still "Chatty", so the nested call
    // returned normally and the name was used.
    ASSERT_EQ(capture.Lines().size(), 1U);
    EXPECT_EQ(capture.Lines()[0].context, "Chatty");
}

TEST(LogTest, FormatUsesFmtSyntax) {
    EXPECT_EQ(Log::Format("{} of {:02d}", "3", 7), "3 of 07");
    EXPECT_EQ(Log::Format("{0}/{0}", 1.5), "1.5/1.5");
}

}  // namespace
}  // namespace Engine
