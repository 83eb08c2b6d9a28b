// LogCapture: registration with the log and queries over the recorded lines.
#include "engine/log/log_capture.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Engine {

// Registers a capture with the Log for exactly its own lifetime, and answers queries by scanning
// the lines recorded so far on each call.
LogCapture::LogCapture(Console console) : _console(console) { Log::BeginCapture(this); }

LogCapture::~LogCapture() { Log::EndCapture(this); }

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        // Both tests must hold on the same line; an empty substring is found in any message, so
        // then only the level decides.
        return line.level == level && line.message.find(substring) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace Engine
