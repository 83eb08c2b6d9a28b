// ShellLoop: a whole run of the game without a window — start-up, splash, menu, map, the first level and back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace Velora {

struct ShellLoopOptions {
    std::filesystem::path contentFolder;
    // The profile folder of the run; empty: a fresh temporary folder, removed afterwards.
    std::filesystem::path profileFolder;
    std::uint64_t seed = 1;
    // Game seconds each stage (reaching a scene, a window, winning the level) may take at most.
    double maxStageSeconds = 120.0;
    double maxLevelSeconds = 1800.0;
    std::string playerName = "Wren";
    std::string level = "Level 1";
};

// Plays, as a player would and through the same objects: the start scene "Boot" (display mode, lock) → "Splash"
// (its cards shown for their time) → "Main" (the new-player window named `playerName` and confirmed, the
// difficulty window applied, the main menu's scene-switching button to the map clicked) → "Map" (`level`
// selected on the map, then Map::PlayLevel) → the level (the briefing closed as a player would, won by the
// autoplayer) → the win menu's map button → "Map".
// Prints one line per scene change ("Scene: Boot", ...) and the result to `out`; a stage that does not happen in
// its time is reported to `err` with where it stopped. Returns 0 when the run came back to the map with the level
// won and recorded in the profile, else 1.
int RunShellLoop(const ShellLoopOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Velora
