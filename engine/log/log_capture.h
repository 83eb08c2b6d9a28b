// LogCapture: records the log lines written while it is alive, for tests that check what was logged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/log_level.h"

namespace Engine {

// One recorded line. `context` is the context's LogName(), empty when the line had no context.
struct LogLine {
    LogLevel level;
    std::string message;
    std::string context;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// While alive, the innermost capture records every line (at every level, Debug included) in the order
// written. By default captured lines stay off the console; Echo shows them as well. Captures nest: a
// newer capture takes the lines until it ends, then the older one records again. Main thread only.
class LogCapture {
public:
    enum class Console { Silent, Echo };

    explicit LogCapture(Console console = Console::Silent);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    LogCapture(LogCapture&&) = delete;
    LogCapture& operator=(LogCapture&&) = delete;
    ~LogCapture();

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return _lines; }
    // Whether a line of exactly this level has a message containing `substring`.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view substring) const;
    // The number of lines of exactly this level.
    [[nodiscard]] std::size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

    [[nodiscard]] bool EchoesToConsole() const { return _console == Console::Echo; }
    // Called by the Log for each line while this is the innermost capture.
    void Record(LogLine line) { _lines.push_back(std::move(line)); }

private:
    std::vector<LogLine> _lines;
    Console _console;
};

}  // namespace Engine
