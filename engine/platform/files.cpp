// Files: std::filesystem and POSIX calls wrapped into Results with readable messages.
#include "engine/platform/files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/log/log.h"

#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Engine {
namespace {

// Wraps std::filesystem, streams and POSIX calls so that I/O errors come back as a Failure such
// as: Could not read "a.txt": it is a folder. Reading collects a whole file in memory, and
// ReadText and Copy build on it. Writing goes through WriteFileAtomic, which checks the names and
// passes on to one platform-specific writer; that writer fills a temporary file beside the target
// and renames it over the target. The temporary names are kept apart by the process id and a
// shared counter.
std::string Quoted(const std::filesystem::path& path) { return fmt::format("\"{}\"", path.string()); }

Failure FailureFor(std::string_view action, const std::filesystem::path& path, const std::string& reason) {
    return Failure{fmt::format("Could not {} {}: {}", action, Quoted(path), reason)};
}

Failure FailureFor(std::string_view action, const std::filesystem::path& path, const std::error_code& error) {
    return FailureFor(action, path, error.message());
}

// Reads errno, so it must be called right after the failed call, before another call can overwrite
// it.
Failure FailureFromErrno(std::string_view action, const std::filesystem::path& path) {
    return FailureFor(action, path, std::generic_category().message(errno));
}

// An empty suffix matches every name; the size test keeps the subtraction from wrapping when the
// text is shorter.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Shared by the flat and the recursive listing. A default-constructed iterator marks the end for
// both types. An error while advancing discards what was found and fails the whole listing.
template <typename Iterator>
Result<std::vector<std::filesystem::path>> Collect(Iterator iterator, const std::filesystem::path& folder,
                                                   std::string_view suffix) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (; iterator != Iterator(); iterator.increment(error)) {
        if (error) {
            break;
        }
        // Kept apart from the loop's error, so an entry whose type cannot be read is left out
        // without failing the listing. The type test follows symbolic links, so a link to a
        // regular file is listed.
        std::error_code typeError;
        if (iterator->is_regular_file(typeError) && EndsWith(iterator->path().filename().string(), suffix)) {
            found.push_back(iterator->path());
        }
    }
    if (error) {
        return FailureFor("list", folder, error);
    }
    return found;
}

// Compares the part before the first dot, in upper case: "lpt1.txt" gives "LPT1" and is reserved,
// while "console.txt" gives "CONSOLE" and is not.
bool IsReservedDeviceName(std::string_view name) {
    // Windows refuses these as file names with any extension: "nul.txt" is the device too.
    const std::string_view stem = name.substr(0, name.find('.'));
    std::string upper;
    std::transform(stem.begin(), stem.end(), std::back_inserter(upper),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    // Windows also ignores trailing spaces before the extension ("CON .txt").
    while (!upper.empty() && upper.back() == ' ') {
        upper.pop_back();
    }
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end()) {
        return true;
    }
    // Exactly one digit from 1 to 9 may follow: "COM1" is reserved, "COM10" has five characters
    // and is not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

// Target "save.dat" in process 1234 gives ".save.dat.tmp-1234-0", then "-1" at the end for the
// next call. The atomic counter keeps threads of one process from getting the same name.
std::string TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
#if defined(_WIN32)
    const int pid = _getpid();
#else
    const int pid = static_cast<int>(getpid());
#endif
    return fmt::format(".{}.tmp-{}-{}", target.filename().string(), pid, counter.fetch_add(1));
}

#if !defined(_WIN32)

// Writes all of `bytes`, going on after partial writes and interrupted calls.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                // An interrupted call that returns an error has written nothing, so the same span
                // is tried again.
                continue;
            }
            return false;
        }
        // Drops what was written: after 4096 of 10000 bytes, the next call starts at byte 4096
        // with 5904 left.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes renames in the folder durable. File systems that cannot flush a folder (EINVAL) count as done.
Result<> SyncFolder(const std::filesystem::path& folder) {
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return FailureFromErrno("flush folder", folder);
    }
    if (::fsync(descriptor) != 0 && errno != EINVAL) {
        // The message is built before close, which may change errno.
        Failure failure = FailureFromErrno("flush folder", folder);
        ::close(descriptor);
        return failure;
    }
    ::close(descriptor);
    return {};
}

// The order carries the guarantee: write, fsync and close the temporary file, rename it, then
// flush the folder. Until the rename the target is untouched, so a failure before it leaves the
// old content in place.
Result<> WriteAtomicPosix(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          std::string_view fixedTemporaryName, Files::FolderFlush folderFlush) {
    // The temporary file must share the target's folder because rename cannot cross file systems.
    // A bare file name has no parent path, so the current folder is used.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::filesystem::path temporary;
    int descriptor = -1;
    if (!fixedTemporaryName.empty()) {
        // A fixed name belongs to its one writer; a leftover of an interrupted write is simply replaced.
        temporary = folder / std::filesystem::path(fixedTemporaryName);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            return FailureFromErrno("create a temporary file for", target);
        }
    }
    // O_EXCL never reuses a file someone else holds; a handful of names is plenty to get past leftovers.
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        // Reached only without a fixed name, since a successful open above leaves a descriptor
        // that ends the loop at once. Each attempt gets a new counter value.
        temporary = folder / TemporaryName(target);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another attempt; other errors, such as a missing folder,
        // would come back for each name.
        if (descriptor < 0 && errno != EEXIST) {
            return FailureFromErrno("create a temporary file for", target);
        }
    }
    if (descriptor < 0) {
        return FailureFor("create a temporary file for", target, "every temporary name is taken");
    }

    // The replacement keeps the permissions of the file it replaces.
    struct stat existing {};
    // For a new target, the mode 0666 given to open, reduced by the process's umask, stays in
    // force. fchmod ignores the umask, so the old bits are copied as they are. A failure to set
    // them does not stop the write.
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(descriptor, existing.st_mode & 07777);
    }

    // Closes the descriptor if it is still open and removes the temporary file. Callers build the
    // Failure as the argument, so errno is read before close and unlink can change it.
    auto abandon = [&](Failure failure) -> Result<> {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        ::unlink(temporary.c_str());
        return failure;
    };
    if (!WriteAll(descriptor, bytes)) {
        return abandon(FailureFromErrno("write", target));
    }
    // The content must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an incomplete file.
    if (::fsync(descriptor) != 0) {
        return abandon(FailureFromErrno("flush", target));
    }
    const int closed = ::close(descriptor);
    // The descriptor is given up even when close fails, so abandon must not close it again: the
    // number may already belong to another file.
    descriptor = -1;
    if (closed != 0) {
        return abandon(FailureFromErrno("write", target));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon(FailureFromErrno("replace", target));
    }
    // The new content is already in place, so a failed folder flush is only reported.
    if (folderFlush == Files::FolderFlush::Now) {
        if (Result<> flushed = SyncFolder(folder); !flushed) {
            Log::Warning(flushed.Error());
        }
    }
    return {};
}

#else

// Same steps through the standard library: write a temporary file beside the target, then rename
// it over the target. The folder flush choice is not used here.
Result<> WriteAtomicPortable(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             std::string_view fixedTemporaryName, Files::FolderFlush) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::filesystem::path temporary =
        folder / (fixedTemporaryName.empty() ? std::filesystem::path(TemporaryName(target))
                                             : std::filesystem::path(fixedTemporaryName));
    {
        // The inner block closes the stream before the rename, because Windows normally refuses to
        // rename a file that is open.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) {
            return FailureFromErrno("create a temporary file for", target);
        }
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream.flush();
        if (!stream) {
            // Closed first, since an open file normally cannot be removed on Windows. The removal
            // has its own error code, so the write failure is what gets reported.
            stream.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return FailureFromErrno("write", target);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return FailureFor("replace", target, error);
    }
    return {};
}

#endif

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing. A status that cannot be read counts as not existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool Files::IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // Follows symbolic links, unlike Exists: a link to a regular file is a file, and a broken link
    // is not.
    return std::filesystem::is_regular_file(path, error);
}

bool Files::IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

Result<> Files::CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return FailureFor("create folder", folder, error);
    }
    // Checks the outcome and not just the error code, so success means that a folder is really
    // there.
    if (!IsFolder(folder)) {
        return FailureFor("create folder", folder, "a file of that name exists");
    }
    return {};
}

Result<std::vector<std::filesystem::path>> Files::ListFiles(const std::filesystem::path& folder,
                                                            std::string_view suffix) {
    std::error_code error;
    std::filesystem::directory_iterator iterator(folder, error);
    if (error) {
        return FailureFor("list", folder, error);
    }
    return Collect(std::move(iterator), folder, suffix);
}

Result<std::vector<std::filesystem::path>> Files::ListFilesRecursive(const std::filesystem::path& folder,
                                                                     std::string_view suffix) {
    std::error_code error;
    // Sub-folders that may not be opened are passed over, so one of them does not fail the whole
    // listing.
    std::filesystem::recursive_directory_iterator iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) {
        return FailureFor("list", folder, error);
    }
    return Collect(std::move(iterator), folder, suffix);
}

Result<Bytes> Files::ReadBytes(const std::filesystem::path& path) {
    std::error_code error;
    // On POSIX systems opening a folder as a stream can succeed and fail only on reading, so
    // folders are turned away first with a clear reason.
    if (std::filesystem::is_directory(path, error)) {
        return FailureFor("read", path, "it is a folder");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return FailureFromErrno("read", path);
    }
    Bytes bytes;
    // A regular file is read in one piece at its size; anything else (or a file that grew meanwhile) goes on
    // in blocks until its end.
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
    // The size is just a hint for the first read. A size of 0, an error or a size of 2^40 bytes or
    // more leaves all the reading to the block loop.
    if (!error && size > 0 && size < std::uintmax_t{1} << 40) {
        bytes.resize(static_cast<std::size_t>(size));
        stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The file may have shrunk since its size was taken, so the buffer is cut to the bytes
        // that arrived.
        bytes.resize(static_cast<std::size_t>(stream.gcount()));
    }
    // Reading exactly the expected size does not set eof, so the loop runs once more to find the
    // end or any added bytes. A short first read has already set eof and skips it.
    if (!stream.eof() && !stream.bad()) {
        char block[16384];
        // The last, partly filled block makes read fail but still has a count: 20000 bytes arrive
        // as 16384 and 3616, and a count of 0 then ends the loop.
        while (stream.read(block, sizeof block) || stream.gcount() > 0) {
            bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(block),
                         reinterpret_cast<const std::uint8_t*>(block) + stream.gcount());
        }
    }
    if (stream.bad()) {
        return FailureFromErrno("read", path);
    }
    return bytes;
}

Result<std::string> Files::ReadText(const std::filesystem::path& path) {
    Result<Bytes> bytes = ReadBytes(path);
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    std::string text(bytes.Value().begin(), bytes.Value().end());
    // These three bytes are the UTF-8 byte-order mark; left in, they would become the first
    // character of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

Result<> Files::Delete(const std::filesystem::path& path) {
    std::error_code error;
    // A missing path makes remove return false without setting the error, so it counts as success.
    // A folder that still has entries sets it.
    std::filesystem::remove(path, error);
    if (error) {
        return FailureFor("delete", path, error);
    }
    return {};
}

// Holds the whole file in memory between reading and writing. The source is read in full before
// the target is touched, so a failed read leaves the target as it was.
Result<> Files::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    Result<Bytes> bytes = ReadBytes(from);
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    return WriteFileAtomic(to, bytes.Value());
}

bool Files::IsValidFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) {
        return false;
    }
    constexpr std::string_view kRefused = "<>:\"/\\|?*";
    for (const char c : name) {
        // The cast keeps UTF-8 bytes above 0x7F from looking like negative control characters;
        // such names are accepted.
        if (static_cast<unsigned char>(c) < 0x20 || kRefused.find(c) != std::string_view::npos) {
            return false;
        }
    }
    if (name.back() == ' ' || name.back() == '.') {
        return false;
    }
    return !IsReservedDeviceName(name);
}

Result<> Files::WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string_view temporaryName, FolderFlush folderFlush) {
    // A path that ends in a separator, such as "saves/", has no file name to replace.
    if (!path.has_filename()) {
        return FailureFor("write", path, "the path names no file");
    }
    // A temporary name equal to the target's would make the writer truncate the target itself and
    // lose the old content. Refusing separators keeps the temporary file in the target's folder.
    if (!temporaryName.empty() && (!IsValidFileName(temporaryName) || temporaryName == path.filename().string())) {
        return FailureFor("write", path, "the temporary file name is not a plain file name of its own");
    }
#if defined(_WIN32)
    return WriteAtomicPortable(path, bytes, temporaryName, folderFlush);
#else
    return WriteAtomicPosix(path, bytes, temporaryName, folderFlush);
#endif
}

Result<> Files::WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                                std::string_view temporaryName, FolderFlush folderFlush) {
    // The characters are written byte for byte, with no line-end conversion and no byte-order mark
    // added.
    return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           temporaryName, folderFlush);
}

Result<> Files::FlushFolder(const std::filesystem::path& folder) {
#if defined(_WIN32)
    (void)folder;
    return {};
#else
    // The parent path of a bare file name is empty, so passing it on here flushes the current
    // folder.
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
#endif
}

Result<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path) {
    if (!Exists(path)) {
        return FailureFor("move aside", path, "it does not exist");
    }
    // The local time goes after the full path, so "a.dat" becomes something like
    // "a.dat.broken-20240131-093000" in the same folder.
    const std::string stem =
        fmt::format("{}.broken-{:%Y%m%d-%H%M%S}", path.string(), fmt::localtime(std::time(nullptr)));
    std::filesystem::path aside = stem;
    // A rename can silently replace an existing file, so a free name is looked for first: a second
    // file moved within the same second gets "-2", the next "-3".
    for (int suffix = 2; Exists(aside); ++suffix) {
        aside = fmt::format("{}-{}", stem, suffix);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        return FailureFor("move aside", path, error);
    }
    return aside;
}

}  // namespace Engine
