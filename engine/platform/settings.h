// Settings: the engine's persistent key-value store of strings, integers and floats.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace Engine {

// Class-wide store kept in "settings.json" in the persistent data folder (a JSON object of key to value).
// Loaded on first use and again whenever the persistent data folder moves (a new VELORA_HOME); written
// only by Save(), atomically. A file that cannot be read or parsed is moved aside, a warning is logged
// and the store starts empty; the game carries on. A key holds one value of one type: reading it as
// another type gives the default (except that GetFloat also reads whole numbers). Main thread only.
class Settings {
public:
    Settings() = delete;

    [[nodiscard]] static bool HasKey(std::string_view key);

    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);

    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0F);
    static void SetFloat(std::string_view key, float value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file (creating the folder); a failure is logged and returned.
    static Result<> Save();
    // Discards unsaved changes and reads the file again.
    static void Load();

    // Where the store is read from and saved to.
    [[nodiscard]] static std::filesystem::path FilePath();
};

}  // namespace Engine
