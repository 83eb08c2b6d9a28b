// The shared journal of hook calls.
#include "hook_recorder.h"

namespace EngineTest {

// Keeps one process-wide list of strings, created on first use and handed out by reference, and
// copies out the entries that start with a prefix.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Journal()) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::HookRecorder)
