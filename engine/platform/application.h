// Application: asking the run to end, opening web addresses and ending the process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Class-wide application services. In headless runs (tests, tools, soak runs) the calls that would
// leave the process (opening a browser, terminating) are only recorded, so tests can check them.
class Application {
public:
    enum class CallKind { OpenURL, TerminateProcess };
    struct RecordedCall {
        CallKind kind;
        std::string argument;  // the address for OpenURL; empty otherwise
        friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
    };

    Application() = delete;

    // Asks the runtime to end the run after the current frame; the runtime reads IsQuitRequested().
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();
    // Forgets a quit request (the runtime, when it starts a new run in the same process).
    static void ClearQuitRequest();

    // Opens the address in the system's browser or store application. Addresses without a scheme,
    // "file:" addresses and addresses with spaces or control characters are refused with a warning.
    static void OpenURL(std::string_view url);

    // Ends the process at once with exit status 0, after flushing the log; no destructors run.
    static void TerminateProcess();

    static void SetHeadless(bool headless);
    [[nodiscard]] static bool IsHeadless();
    // The OpenURL and TerminateProcess calls made while headless, oldest first.
    [[nodiscard]] static const std::vector<RecordedCall>& RecordedCalls();
    static void ClearRecordedCalls();
};

}  // namespace Engine
