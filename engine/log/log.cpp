// Log: spdlog-backed console output and the hand-off of lines to the innermost LogCapture.
#include "engine/log/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/log/log_capture.h"

namespace Engine {
namespace {

// Turns each log call into one line, offers it to the most recently begun capture and then prints
// it on stderr through spdlog. All levels meet in Log::Write, which resolves the context's name,
// records the line under the mutex, and applies the minimum level only to the console. The shared
// state is built on first use, when an environment variable may set that minimum. Two flags kept
// outside it, one per thread for nested calls and one for process exit, divert lines to a plain
// stderr write that needs neither the mutex nor the logger.
std::optional<LogLevel> ParseLevel(std::string_view text) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LogLevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

// Has no default case, so compilers can warn when a new level is not handled. Off leaves the
// switch and shares the final return.
spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

// Set when the process-wide state has been destroyed at exit; later lines go straight to stderr.
// A plain bool so that it is valid during every phase of static destruction.
bool gStateDestroyed = false;

// Set while this thread is inside Log::Write, so that a line written from within (a LogName() that
// logs, an assertion in a capture) does not deadlock on the mutex.
thread_local bool tWriting = false;

struct LogState {
    LogState() {
        // The _mt sink does its own locking, which Write relies on: it prints after releasing the
        // state's mutex.
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>(spdlog::color_mode::automatic);
        console = std::make_shared<spdlog::logger>("velora", std::move(sink));
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets everything through spdlog, whose own default would hide debug lines; `minimum` in
        // Write is the only filter.
        console->set_level(spdlog::level::trace);
        console->flush_on(spdlog::level::err);
        // VELORA_LOG_LEVEL=debug|info|warning|error|off sets the starting minimum level.
        if (const char* fromEnvironment = std::getenv("VELORA_LOG_LEVEL")) {
            // Text that matches no level name exactly falls back to Info.
            minimum = ParseLevel(fromEnvironment).value_or(LogLevel::Info);
        }
    }
    LogState(const LogState&) = delete;
    LogState& operator=(const LogState&) = delete;
    ~LogState() {
        // Flush while the logger still exists, then raise the flag so that later calls stay away
        // from the destroyed members.
        console->flush();
        gStateDestroyed = true;
    }

    std::mutex mutex;
    // Not owned, innermost last. A capture must be removed with EndCapture before it dies, or
    // Write would use a dangling pointer.
    std::vector<LogCapture*> captures;
    // Atomic because Write compares against it without holding the mutex.
    std::atomic<LogLevel> minimum{LogLevel::Info};
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState state;
    return state;
}

// A throwing LogName becomes part of the text, so the line is still logged: an exception saying
// "gone" gives "<LogName failed: gone>".
std::string ContextName(const LogContext* context) {
    if (context == nullptr) {
        return {};
    }
    try {
        return context->LogName();
    } catch (const std::exception& failure) {
        return std::string("<LogName failed: ") + failure.what() + ">";
    } catch (...) {
        return "<LogName failed>";
    }
}

// The separate flag tells no context from a context with an empty name, which still prints "
// [context: ]".
std::string ConsoleText(std::string_view message, const std::string& contextName, bool hasContext) {
    std::string text(message);
    if (hasContext) {
        text += " [context: ";
        text += contextName;
        text += ']';
    }
    return text;
}

// The last resort when the console logger cannot be used: one unbuffered line on stderr.
void WriteFallback(LogLevel level, const std::string& text) {
    // A string_view need not end in a null character, so the lengths are passed explicitly.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

// Clears the flag on every way out of Write, exceptions included. It does not nest: an inner guard
// would clear the flag too early, so Write tests tWriting before making one.
class WritingGuard {
public:
    WritingGuard() { tWriting = true; }
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;
    ~WritingGuard() { tWriting = false; }
};

}  // namespace

void Log::Debug(std::string_view message, const LogContext* context) { Write(LogLevel::Debug, message, context); }

void Log::Info(std::string_view message, const LogContext* context) { Write(LogLevel::Info, message, context); }

void Log::Warning(std::string_view message, const LogContext* context) { Write(LogLevel::Warning, message, context); }

void Log::Error(std::string_view message, const LogContext* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const LogContext* context) {
    if (level == LogLevel::Off) {
        return;
    }
    // Must come before State() and the lock. Lines diverted here reach no capture and ignore the
    // minimum level.
    if (tWriting || gStateDestroyed) {
        WriteFallback(level, ConsoleText(message, ContextName(context), context != nullptr));
        return;
    }
    // Set before ContextName, since LogName may itself log. The name is resolved before locking,
    // so that foreign code does not run under the mutex.
    WritingGuard guard;
    std::string contextName = ContextName(context);
    LogState& state = State();
    {
        // Held during Record so that another thread's EndCapture cannot remove the capture while
        // it is in use.
        std::lock_guard lock(state.mutex);
        if (!state.captures.empty()) {
            // Only the innermost capture gets the line; outer ones receive nothing until it ends.
            LogCapture* capture = state.captures.back();
            const bool echo = capture->EchoesToConsole();
            capture->Record(LogLine{level, std::string(message), contextName});
            if (!echo) {
                return;
            }
        }
    }
    // Tested after the capture step: with a minimum of Warning, an Info line is still recorded but
    // not printed.
    if (level < state.minimum.load()) {
        return;
    }
    const std::string text = ConsoleText(message, contextName, context != nullptr);
    try {
        // Passed as finished text, not as a format string, so braces in a message are printed as
        // they are.
        state.console->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    } catch (...) {
        WriteFallback(level, text);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    if (!gStateDestroyed) {
        State().minimum = level;
    }
}

LogLevel Log::MinimumLevel() { return gStateDestroyed ? LogLevel::Info : State().minimum.load(); }

void Log::Flush() {
    if (!gStateDestroyed) {
        State().console->flush();
    }
    std::fflush(stderr);
}

void Log::BeginCapture(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Log::EndCapture(LogCapture* capture) {
    // A capture that outlives the state, such as a static one, must not touch the destroyed mutex.
    if (gStateDestroyed) {
        return;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Usually the innermost; captures that end out of order are removed wherever they are.
    auto found = std::find(state.captures.rbegin(), state.captures.rend(), capture);
    if (found != state.captures.rend()) {
        // A reverse iterator's base() points one element further on, hence the step first. With
        // captures A, B, C and B found, found.base() is C and next(found).base() is B.
        state.captures.erase(std::next(found).base());
    }
}

}  // namespace Engine
