// ProfileFileName: the only way a player name becomes a path in the profile folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel {

// Whether `playerName` may name a profile file: the name followed by ".profile" must be one plain file
// name on every platform (no path separators, NUL or control characters, not "." or "..", no reserved
// device name, not too long). The empty name is the unnamed profile (".profile") and is accepted.
[[nodiscard]] bool IsSafePlayerName(std::string_view playerName);

// The path of the profile file of `playerName` in `folder`, or nothing when the name is not safe.
[[nodiscard]] std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& folder,
                                                                   std::string_view playerName);

}  // namespace Tessel
