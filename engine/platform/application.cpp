// Application: the quit flag, SDL_OpenURL and process termination, recorded instead when headless.
#include "engine/platform/application.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "engine/log/log.h"

namespace Engine {
namespace {

// Holds process-wide state behind static calls: a quit flag that is set, read and cleared here but
// ends nothing by itself, and a headless flag that chooses between acting and recording. OpenURL
// checks the address first in both modes, then appends it to the shared list or passes it to SDL.
// TerminateProcess likewise records the call or ends the process.
std::atomic<bool> gQuitRequested{false};
std::atomic<bool> gHeadless{false};

std::vector<Application::RecordedCall>& Recorded() {
    static std::vector<Application::RecordedCall> calls;
    return calls;
}

// An address the browser may be given: "scheme:rest" with an RFC 3986 scheme other than "file", and no
// spaces or control characters that could be taken for further arguments.
bool IsOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    // Both sides of the first colon must hold something: ":x" and "http:" are refused.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) {
        return false;
    }
    const std::string_view scheme = url.substr(0, colon);
    if (std::isalpha(static_cast<unsigned char>(scheme.front())) == 0) {
        return false;
    }
    std::string lowerScheme;
    for (const char c : scheme) {
        // The cctype functions are undefined for negative values, which a plain char above 0x7F
        // can have.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0 && c != '+' && c != '-' && c != '.') {
            return false;
        }
        lowerScheme += static_cast<char>(std::tolower(u));
    }
    // Compared in lower case, so "FILE:" and "File:" are refused as well.
    if (lowerScheme == "file") {
        return false;
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so an address may hold unescaped UTF-8.
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Application::Quit() { gQuitRequested = true; }

bool Application::IsQuitRequested() { return gQuitRequested.load(); }

void Application::ClearQuitRequest() { gQuitRequested = false; }

void Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(Log::Format("Refused to open the address \"{}\"", url));
        return;
    }
    if (IsHeadless()) {
        Recorded().push_back({CallKind::OpenURL, std::string(url)});
        return;
    }
    // A string_view need not end in a null character, so SDL gets a terminated copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning(Log::Format("Could not open the address \"{}\": {}", url, SDL_GetError()));
    }
}

void Application::TerminateProcess() {
    if (IsHeadless()) {
        // When headless this returns to the caller, so code after a TerminateProcess call does
        // run.
        Recorded().push_back({CallKind::TerminateProcess, {}});
        return;
    }
    // _Exit skips destructors and atexit handlers, so log lines still buffered must be written out
    // first.
    Log::Flush();
    std::_Exit(0);
}

void Application::SetHeadless(bool headless) { gHeadless = headless; }

bool Application::IsHeadless() { return gHeadless.load(); }

const std::vector<Application::RecordedCall>& Application::RecordedCalls() { return Recorded(); }

void Application::ClearRecordedCalls() { Recorded().clear(); }

}  // namespace Engine
