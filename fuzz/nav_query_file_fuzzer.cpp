// Fuzzes the path-query file reader of `velora-tool path`: any bytes give either answers or one clear refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log/log_capture.h"
#include "framework/navigation/nav_graph_query_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Left-out edges are logged; keep the log off the console and drop it with each input.
    const Engine::LogCapture log;
    std::ostringstream out;
    std::ostringstream errors;
    const int status = Tessel::NavGraphQueryFile::Run(text, "fuzz.json", out, errors);
    const std::string answers = out.str();
    const std::string message = errors.str();
    if (status == 2) {
        // A refusal prints nothing on the output and exactly one line that names the file.
        if (!answers.empty() || message.rfind("fuzz.json: ", 0) != 0 || message.back() != '\n' ||
            message.find('\n') != message.size() - 1) {
            std::abort();
        }
        return 0;
    }
    // Answers end with the line of point tables, and nothing goes to the error stream.
    constexpr std::string_view kLastLine = "{\"affectedEdges\": [";
    const std::size_t last = answers.rfind('\n', answers.size() >= 2 ? answers.size() - 2 : 0);
    const std::size_t lastStart = last == std::string::npos || answers.size() < 2 ? 0 : last + 1;
    if (status != 0 || !message.empty() || answers.empty() || answers.back() != '\n' ||
        answers.compare(lastStart, kLastLine.size(), kLastLine) != 0) {
        std::abort();
    }
    return 0;
}
