// Paths: platform folder lookup, with the VELORA_HOME relocation applied first.
#include "engine/platform/paths.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include <SDL.h>

#if defined(_WIN32)
#include <windows.h>
// windows.h must come first.
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace Engine {
namespace {

// Computes folder paths by trying sources in a fixed order. The five folder lookups ask
// HomeOverride first, and a value there ends the search with a fixed subfolder; otherwise they go
// on to the platform helpers, the configured folder or the system's temporary folder. The one
// piece of state is the installed folder, a function-local static written by
// SetInstalledDataFolder and read by InstalledDataFolder, where an empty path means that none is
// configured. Results are not cached, so a changed environment shows in the next call.
std::filesystem::path& ConfiguredInstalledFolder() {
    static std::filesystem::path folder;
    return folder;
}

// An environment variable that holds an absolute path; empty or relative values do not count
// (the XDG rules say relative values are to be ignored).
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

#if defined(_WIN32)
std::filesystem::path KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR raw = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw))) {
        result = raw;
    }
    // The buffer has to be released whether or not the lookup succeeded, and CoTaskMemFree accepts
    // null. After a failure the result is still an empty path.
    CoTaskMemFree(raw);
    return result;
}
#else
std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return *home;
    }
    // The account's entry in the user database is consulted only when HOME is missing, empty or
    // relative; the temporary folder is the last resort.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}
#endif

std::filesystem::path PlatformAppDataFolder() {
#if defined(_WIN32)
    return KnownFolder(FOLDERID_RoamingAppData);
#elif defined(__APPLE__)
    return HomeFolder() / "Library" / "Application Support";
#elif defined(__ANDROID__)
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal != nullptr ? std::filesystem::path(internal) : HomeFolder();
#else
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        return *xdg;
    }
    return HomeFolder() / ".local" / "share";
#endif
}

std::filesystem::path PlatformDocumentsFolder() {
#if defined(_WIN32)
    return KnownFolder(FOLDERID_Documents);
#elif defined(__APPLE__) || defined(__ANDROID__)
    return HomeFolder() / "Documents";
#else
    if (auto xdg = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR")) {
        return *xdg;
    }
    return HomeFolder() / "Documents";
#endif
}

std::filesystem::path ExecutableFolder() {
    // SDL passes ownership of the string to the caller. The path below copies it before the
    // unique_ptr frees it, and a null pointer never reaches the deleter.
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (base != nullptr) {
        return std::filesystem::path(base.get());
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

}  // namespace

std::optional<std::filesystem::path> Paths::HomeOverride() {
    const char* value = std::getenv("VELORA_HOME");
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::error_code error;
    // Unlike the XDG variables, a relative value counts here and is resolved against the current
    // folder: with "run/../t" and the current folder /w, this gives /w/run/../t, which normalizes
    // to /w/t. If resolving fails, the value is normalized as it was given.
    std::filesystem::path absolute = std::filesystem::absolute(value, error);
    return (error ? std::filesystem::path(value) : absolute).lexically_normal();
}

std::filesystem::path Paths::AppDataFolder() {
    if (auto home = HomeOverride()) {
        return *home / "appdata";
    }
    return PlatformAppDataFolder();
}

std::filesystem::path Paths::DocumentsFolder() {
    if (auto home = HomeOverride()) {
        return *home / "documents";
    }
    return PlatformDocumentsFolder();
}

std::filesystem::path Paths::PersistentDataFolder() {
    if (auto home = HomeOverride()) {
        return *home / "persistent";
    }
    return PlatformAppDataFolder() / "Velora";
}

std::filesystem::path Paths::InstalledDataFolder() {
    if (auto home = HomeOverride()) {
        return *home / "installed";
    }
    if (!ConfiguredInstalledFolder().empty()) {
        return ConfiguredInstalledFolder();
    }
    return ExecutableFolder() / "data";
}

std::filesystem::path Paths::TemporaryFolder() {
    if (auto home = HomeOverride()) {
        return *home / "temp";
    }
    std::error_code error;
    // The error_code overload turns a failed lookup into the fallback below instead of an
    // exception.
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
#if defined(_WIN32)
    return error ? std::filesystem::path(".") : temporary;
#else
    return error ? std::filesystem::path("/tmp") : temporary;
#endif
}

void Paths::SetInstalledDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // An empty folder is passed through unresolved because it stands for the default. Others are
    // made absolute now, so that a later change of the current folder does not move them; if that
    // fails, the path is kept as given.
    std::filesystem::path absolute = folder.empty() ? folder : std::filesystem::absolute(folder, error);
    ConfiguredInstalledFolder() = error ? folder : absolute;
}

}  // namespace Engine
