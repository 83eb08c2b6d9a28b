// HeadlessPlay: the command-line entry of a headless play — load a level, run a play script, print the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace Velora {

struct HeadlessPlayOptions {
    std::filesystem::path contentFolder;
    std::string levelScene;
    // Empty: no script; the level runs without orders until it is complete or the limit passes.
    std::string scriptPath;
    // Overrides the script's seed.
    std::optional<std::uint64_t> seed;
    double maxGameSeconds = 1800.0;
    // Not empty: after the script, the level as it then is is drawn in a window of this size and written
    // to this PNG file (needs a display; under CI a virtual one).
    std::string screenshotPath;
    int screenshotWidth = 1920;
    int screenshotHeight = 1080;
};

// Exit status: 0 when the level loaded and every line of the script succeeded, 1 when a line failed,
// 2 for bad input (a script that does not parse, content or a scene that does not load). The end state goes
// to `out` (also after a failed line), problems to `err`.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Velora
