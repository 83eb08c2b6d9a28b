// Fuzzes the play-script parser: any bytes parse without a crash, every error points into the text, and every
// command written back reads as the same command.
#include "game/play/play_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Velora::PlayScriptParseResult parsed = Velora::ParsePlayScript(text, "fuzz.play");
    if (parsed.errors.size() > Velora::PlayScriptParseResult::kMaxErrors) std::abort();
    for (const Velora::PlayScriptError& error : parsed.errors) {
        if (error.line == 0 || error.column == 0 || error.message.empty()) std::abort();
    }
    if (parsed.script.commands.size() > Velora::PlayScript::kMaxCommands) std::abort();
    for (const Velora::PlayCommand& command : parsed.script.commands) {
        const std::string written = command.ToText();
        // Names holding a double quote cannot be written; the parser never makes one.
        const Velora::PlayScriptParseResult again = Velora::ParsePlayScript(written, "again.play");
        if (!again.Ok() || again.script.commands.size() != 1 || again.script.commands[0].ToText() != written) {
            std::abort();
        }
    }
    return 0;
}
