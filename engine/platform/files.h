// Files: file-system helpers that report failures as Results, including atomic replace and move-aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/result.h"

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

// Nothing here throws for I/O errors: failures come back as a Result whose Error() names the path and
// the operating system's reason.
class Files {
public:
    Files() = delete;

    // Whether anything (file or folder) exists at the path.
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    [[nodiscard]] static bool IsFile(const std::filesystem::path& path);
    [[nodiscard]] static bool IsFolder(const std::filesystem::path& path);

    // Creates the folder and any missing parents; succeeds when the folder already exists.
    static Result<> CreateFolders(const std::filesystem::path& folder);

    // Regular files directly in `folder` whose names end with `suffix` (exact characters; empty: all), in
    // the order the operating system lists them.
    static Result<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                                std::string_view suffix = {});
    // The same over the folder and all its sub-folders, depth first in listing order. Symbolic links to
    // folders are not followed.
    static Result<std::vector<std::filesystem::path>> ListFilesRecursive(const std::filesystem::path& folder,
                                                                         std::string_view suffix = {});

    static Result<Bytes> ReadBytes(const std::filesystem::path& path);
    // The file as UTF-8 text, without a leading byte-order mark. The bytes are not validated.
    static Result<std::string> ReadText(const std::filesystem::path& path);

    // Removes a file (or an empty folder); succeeds when nothing is there.
    static Result<> Delete(const std::filesystem::path& path);
    // Copies a file over `to`, replacing it atomically (see WriteFileAtomic).
    static Result<> Copy(const std::filesystem::path& from, const std::filesystem::path& to);

    // `base` / `part` (an absolute `part` replaces `base`, as with std::filesystem).
    template <typename... Parts>
    [[nodiscard]] static std::filesystem::path Join(const std::filesystem::path& base, const Parts&... parts) {
        std::filesystem::path joined = base;
        ((joined /= std::filesystem::path(parts)), ...);
        return joined;
    }

    // Whether `name` can be one file name on every platform we ship on: not empty, not "." or "..", at most
    // 255 bytes, none of the characters < > : " / \ | ? * or control characters, not ending in a space or a
    // dot, and not a reserved device name such as "CON" or "lpt1.txt".
    [[nodiscard]] static bool IsValidFileName(std::string_view name);

    // When WriteFileAtomic flushes the folder that records the rename.
    enum class FolderFlush : std::uint8_t {
        Now,      // before it returns
        ByCaller  // the caller calls FlushFolder once after a group of replaces in one folder
    };

    // Replaces `path` with `bytes` so that readers see either the old or the new content, never a part:
    // writes a temporary file in the same folder, flushes it to the disk, renames it over the target and
    // flushes the folder. On failure the old file is left as it was and the temporary file is removed.
    // The folder must exist. The temporary file gets a unique hidden name, or `temporaryName` (a plain file
    // name in the same folder, other than the target's) when the file's owner fixes one; a leftover of that
    // name from an interrupted write is replaced. With FolderFlush::ByCaller the rename is in place (every
    // reader sees the new content) but survives a power loss only once the folder has been flushed.
    static Result<> WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                    std::string_view temporaryName = {}, FolderFlush folderFlush = FolderFlush::Now);
    static Result<> WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                                    std::string_view temporaryName = {}, FolderFlush folderFlush = FolderFlush::Now);
    // Flushes a folder's entries (the renames made in it) to the disk. Platforms without folder flushes
    // succeed.
    static Result<> FlushFolder(const std::filesystem::path& folder);

    // Renames an unreadable file `x` to "x.broken-<YYYYMMDD-HHMMSS>" (with "-2", "-3"... when that name is
    // taken) so that it is kept for inspection and never deleted. Returns the new path.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};

}  // namespace Engine
