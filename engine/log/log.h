// Log: the engine's log of lines with a level, a message and an optional context object.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log_context.h"
#include "engine/log/log_level.h"

namespace Engine {

class LogCapture;

// Writes lines to the console (standard error, coloured when it is a terminal) as
// "[time] [level] message [context: <LogName()>]". Errors are flushed at once so that a crash loses none.
// Meant for the main thread; other threads may log without corrupting anything. A LogCapture that is
// alive receives every line, whatever the minimum level.
class Log {
public:
    Log() = delete;

    static void Debug(std::string_view message, const LogContext* context = nullptr);
    static void Info(std::string_view message, const LogContext* context = nullptr);
    static void Warning(std::string_view message, const LogContext* context = nullptr);
    static void Error(std::string_view message, const LogContext* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const LogContext* context = nullptr);

    // Lines below this level are not shown on the console (default: Info).
    static void SetMinimumLevel(LogLevel level);
    [[nodiscard]] static LogLevel MinimumLevel();

    // Writes out everything buffered; called before the process ends abruptly.
    static void Flush();

    // fmt-style formatting for building messages: Log::Error(Log::Format("missing {}", name)).
    template <typename... Args>
    [[nodiscard]] static std::string Format(fmt::format_string<Args...> format, Args&&... args) {
        return fmt::format(format, std::forward<Args>(args)...);
    }

private:
    friend class LogCapture;
    static void BeginCapture(LogCapture* capture);
    static void EndCapture(LogCapture* capture);
};

}  // namespace Engine
