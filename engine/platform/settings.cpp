// Settings: a JSON object in memory, loaded from and saved to "settings.json" in the persistent data folder.
#include "engine/platform/settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

namespace Engine {
namespace {

// Keeps settings as one JSON object in memory and exchanges it with a file. Getters go through
// Find, and setters and deletions go straight to LoadedStore, which reads the file when nothing is
// loaded yet or when the path has changed since the last read. Changes stay in memory until Save
// writes the whole object. ReadValues returns an object even for a missing or unusable file, and
// the keyed access elsewhere depends on that.
struct Store {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path loadedFrom;
    bool loaded = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Keeps an unusable file for inspection and lets the game start with empty settings.
void SetAside(const std::filesystem::path& path, const std::string& reason) {
    Result<std::filesystem::path> aside = Files::MoveAside(path);
    if (aside) {
        Log::Warning(
            Log::Format("Settings file \"{}\" is unusable ({}); moved it to \"{}\" and started with empty "
                        "settings",
                        path.string(), reason, aside.Value().string()));
    } else {
        Log::Error(Log::Format("Settings file \"{}\" is unusable ({}) and could not be moved aside: {}", path.string(),
                               reason, aside.Error()));
    }
}

nlohmann::json ReadValues(const std::filesystem::path& path) {
    if (!Files::Exists(path)) {
        return nlohmann::json::object();
    }
    // An unreadable file is treated like a malformed one: it is set aside and the store starts
    // empty.
    Result<std::string> text = Files::ReadText(path);
    if (!text) {
        SetAside(path, text.Error());
        return nlohmann::json::object();
    }
    try {
        // The arguments after the text mean no callback, exceptions on errors, and comments
        // allowed. Comments are dropped while parsing, so the next Save writes the file without
        // them.
        nlohmann::json parsed = nlohmann::json::parse(text.Value(), nullptr, true, true);
        // Valid JSON such as [1, 2] gets this far without an exception, but looking up or
        // assigning string keys needs an object.
        if (!parsed.is_object()) {
            SetAside(path, "it does not hold a JSON object");
            return nlohmann::json::object();
        }
        return parsed;
    } catch (const nlohmann::json::exception& failure) {
        SetAside(path, failure.what());
        return nlohmann::json::object();
    }
}

Store& LoadedStore() {
    Store& store = TheStore();
    const std::filesystem::path path = Settings::FilePath();
    // Comparing paths makes a moved data folder trigger a fresh read. The old values are replaced,
    // including changes that were not saved.
    if (!store.loaded || store.loadedFrom != path) {
        store.values = ReadValues(path);
        store.loadedFrom = path;
        store.loaded = true;
    }
    return store;
}

// The pointer refers into the store, so it must not be kept across a change to the settings or a
// reload.
const nlohmann::json* Find(std::string_view key) {
    const nlohmann::json& values = LoadedStore().values;
    auto found = values.find(std::string(key));
    return found == values.end() ? nullptr : &*found;
}

}  // namespace

std::filesystem::path Settings::FilePath() { return Paths::PersistentDataFolder() / "settings.json"; }

bool Settings::HasKey(std::string_view key) { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    // Assignment replaces a value of any type already under the key, or adds the key.
    LoadedStore().values[std::string(key)] = std::string(value);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    // Unsigned values must be tested first, because is_number_integer() is true for them as well.
    // Read as signed, 18446744073709551615 would become -1 and pass the range check; here it
    // exceeds 2147483647 and gives the default. Parsed non-negative numbers arrive as unsigned,
    // while those stored by SetInt are signed.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                                     : defaultValue;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? static_cast<int>(number)
                   : defaultValue;
    }
    // Numbers with a fraction or exponent end here too, so a stored 2.0 gives the default.
    return defaultValue;
}

void Settings::SetInt(std::string_view key, int value) { LoadedStore().values[std::string(key)] = value; }

float Settings::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || !value->is_number()) {
        return defaultValue;
    }
    const auto number = value->get<double>();
    // The range is checked as double before narrowing: 1e300 is finite but too large for a float,
    // so it gives the default.
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number)
                                                                                           : defaultValue;
}

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN; storing one would come back as null.
        Log::Warning(Log::Format("Settings::SetFloat(\"{}\") ignored a value that is not finite", key));
        return;
    }
    LoadedStore().values[std::string(key)] = value;
}

void Settings::DeleteKey(std::string_view key) { LoadedStore().values.erase(std::string(key)); }

void Settings::DeleteAll() { LoadedStore().values = nlohmann::json::object(); }

Result<> Settings::Save() {
    // This may reload first, so after the data folder has moved, the new folder's values are
    // saved, not the old ones.
    Store& store = LoadedStore();
    const std::filesystem::path& path = store.loadedFrom;
    // The same result carries both steps: if the folder cannot be created, nothing is written and
    // that error is the one logged and returned.
    Result<> saved = Files::CreateFolders(path.parent_path());
    if (saved) {
        // Strings that are not valid UTF-8 are written with replacement characters rather than failing.
        const std::string text = store.values.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        saved = Files::WriteFileAtomic(path, text);
    }
    if (!saved) {
        Log::Error(Log::Format("Could not save settings: {}", saved.Error()));
    }
    return saved;
}

void Settings::Load() {
    Store& store = TheStore();
    // Clearing the flag forces a read even though the path is unchanged.
    store.loaded = false;
    (void)LoadedStore();
}

}  // namespace Engine
