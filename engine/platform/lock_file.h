// LockFile: a file held open exclusively, so that only one process at a time uses a folder.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Opens (creating it if missing) a file for reading and writing and locks it against every other opener,
// in this process or another, until Close() or destruction. On POSIX systems the lock is flock(), which
// other processes see only if they lock too; on Windows the file is opened without sharing.
class LockFile {
public:
    struct OpenResult {
        bool locked = false;    // this object now holds the lock
        bool writable = false;  // the file was opened with write access
        std::string error;      // why the lock was not taken; empty when locked
    };

    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    ~LockFile();

    // Takes the lock on `path`, giving up at once when someone else holds it. A lock already held by this
    // object is released first. A file that can only be opened for reading is still locked, with
    // `writable` false; callers that need to write treat that as a failure.
    OpenResult Open(const std::filesystem::path& path);
    // Releases the lock; the file stays on disk. Harmless when nothing is held.
    void Close();

    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] bool IsWritable() const { return _writable; }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
#if defined(_WIN32)
    void* _handle = nullptr;
#else
    int _descriptor = -1;
#endif
    bool _writable = false;
    std::filesystem::path _path;
};

}  // namespace Engine
