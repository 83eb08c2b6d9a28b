// Paths: the folders the engine reads and writes, all movable under one folder by VELORA_HOME.
#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// When the environment variable VELORA_HOME names a folder, every folder below lives inside it
// ($VELORA_HOME/appdata, /documents, /persistent, /installed, /temp), whatever the platform or an
// application setting says, so that tests and tools never touch a real home folder. The variable is read
// on every call. The functions only compute paths: they create nothing.
class Paths {
public:
    Paths() = delete;

    // The per-user roaming application-data folder. Linux: $XDG_DATA_HOME, else ~/.local/share.
    [[nodiscard]] static std::filesystem::path AppDataFolder();
    // The user's documents folder. Linux: $XDG_DOCUMENTS_DIR, else ~/Documents.
    [[nodiscard]] static std::filesystem::path DocumentsFolder();
    // The engine's own per-application data folder: the application-data folder joined with "Velora".
    [[nodiscard]] static std::filesystem::path PersistentDataFolder();
    // The read-only data installed with the application: the folder set by SetInstalledDataFolder, else
    // "data" next to the executable.
    [[nodiscard]] static std::filesystem::path InstalledDataFolder();
    // A folder for temporary files: the system's temporary folder.
    [[nodiscard]] static std::filesystem::path TemporaryFolder();

    // Set by the application at start-up (the content folder in a development checkout); an empty path
    // restores the default. Ignored while VELORA_HOME is set.
    static void SetInstalledDataFolder(const std::filesystem::path& folder);

    // The absolute VELORA_HOME folder, when the variable is set and not empty.
    [[nodiscard]] static std::optional<std::filesystem::path> HomeOverride();
};

}  // namespace Engine
