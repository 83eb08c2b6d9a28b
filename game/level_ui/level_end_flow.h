// LevelEndFlow: what the level's end menus share — the difficulty, the running configuration, scene changes.
#pragma once

#include <cstdint>
#include <string>

namespace Velora {

class VeloraLevelConfig;

// Stateless.
class LevelEndFlow {
public:
    static constexpr const char* kMapScene = "Map";
    static constexpr const char* kMainScene = "Main";
    // A new profile's difficulty (normal), used while no profile is active.
    static constexpr std::int32_t kDefaultGameMode = 1;

    LevelEndFlow() = delete;

    // The active profile's difficulty: 0 easy, 1 normal, 2 hard. The profile is fetched on every call.
    [[nodiscard]] static std::int32_t ActiveGameMode();
    // The running level's game configuration, or null.
    [[nodiscard]] static VeloraLevelConfig* RunningLevelConfig();
    // The running level's clock, 0 without a level.
    [[nodiscard]] static float CurrentLevelTime();

    // Changes the scene through the scene switcher. An empty name goes back to the previous scene (where the level
    // was entered from), or to the map when there is none (a level opened directly). A scene that does not exist
    // is logged and the current scene stays.
    static void SwitchScene(const std::string& sceneName);
    // Records the level `levelName` as complete in the active profile when it is not (its stars stay 0): the
    // player skipped it. Pays nothing. False without an active profile.
    static bool MarkSkipped(const std::string& levelName);
};

}  // namespace Velora
