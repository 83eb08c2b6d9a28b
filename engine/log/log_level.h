// LogLevel: the severities of log lines, from engine diagnostics to errors.
#pragma once

#include <string_view>

namespace Engine {

// Ordered by severity; a minimum level shows that level and every more severe one.
enum class LogLevel {
    Debug,    // engine internals, hidden by default
    Info,     // the normal log
    Warning,  // something is off but the program carries on as intended
    Error,    // something failed; the program skips it and carries on
    Off,      // as a minimum level: show nothing
};

// "debug", "info", "warning", "error" or "off".
[[nodiscard]] std::string_view LogLevelName(LogLevel level);

}  // namespace Engine
