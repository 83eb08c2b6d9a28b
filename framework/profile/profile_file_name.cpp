// ProfileFileName: the checked mapping from player names to profile file paths.
#include "framework/profile/profile_file_name.h"

#include "engine/platform/files.h"

namespace Tessel {

namespace {

// Leaves room within the 255-byte file name limit for the temporary and set-aside names beside it.
constexpr std::size_t kMaxPlayerNameBytes = 200;

}  // namespace

bool IsSafePlayerName(std::string_view playerName) {
    for (const char c : playerName) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') return false;
    }
    if (playerName == "." || playerName == ".." || playerName.size() > kMaxPlayerNameBytes) return false;
    // The file name as a whole: reserved characters and device names ("CON.profile" is still the
    // device on Windows).
    return Engine::Files::IsValidFileName(std::string(playerName) + ".profile");
}

std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& folder, std::string_view playerName) {
    if (!IsSafePlayerName(playerName)) return std::nullopt;
    const std::string fileName = std::string(playerName) + ".profile";
    return folder / std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
}

}  // namespace Tessel
