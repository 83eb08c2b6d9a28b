// LockFile: flock() on POSIX systems, an unshared CreateFile handle on Windows.
#include "engine/platform/lock_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Engine {
namespace {

// Takes and gives up an exclusive hold on one file, with a POSIX and a Windows half chosen at
// compile time. Open drops the current hold, opens the file for writing or falls back to reading,
// and stores the handle, the write flag and the path once the lock is taken. The stored handle
// stands for the lock: IsLocked compares it with its empty value, nullptr or -1, and Close, the
// destructor and move assignment release through it. Describe builds the error text that Open
// returns.
std::string Describe(const std::filesystem::path& path, const std::string& reason) {
    return "Could not lock \"" + path.string() + "\": " + reason;
}

}  // namespace

// The source is left with an empty handle, so its destructor closes nothing and the lock keeps a
// single owner.
LockFile::LockFile(LockFile&& other) noexcept
    :
#if defined(_WIN32)
      _handle(std::exchange(other._handle, nullptr)),
#else
      _descriptor(std::exchange(other._descriptor, -1)),
#endif
      _writable(std::exchange(other._writable, false)),
      _path(std::move(other._path)) {
}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle without closing it first would leave the old file open and
        // locked. The check above keeps self-assignment from dropping the lock.
        Close();
#if defined(_WIN32)
        _handle = std::exchange(other._handle, nullptr);
#else
        _descriptor = std::exchange(other._descriptor, -1);
#endif
        _writable = std::exchange(other._writable, false);
        _path = std::move(other._path);
    }
    return *this;
}

LockFile::~LockFile() { Close(); }

#if defined(_WIN32)

LockFile::OpenResult LockFile::Open(const std::filesystem::path& path) {
    Close();
    bool writable = true;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that another opener holds fails with a sharing violation instead, so it skips this
    // retry and is reported as an error.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        writable = false;
        handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return {false, false, Describe(path, std::system_category().message(static_cast<int>(code)))};
    }
    _handle = handle;
    _writable = writable;
    _path = path;
    return {true, writable, {}};
}

void LockFile::Close() {
    if (_handle != nullptr) {
        CloseHandle(static_cast<HANDLE>(_handle));
        _handle = nullptr;
    }
    _writable = false;
}

bool LockFile::IsLocked() const { return _handle != nullptr; }

#else

LockFile::OpenResult LockFile::Open(const std::filesystem::path& path) {
    Close();
    bool writable = true;
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS)) {
        writable = false;
        // There is no O_CREAT here, so the file must already exist; flock() accepts a read-only
        // descriptor too.
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        return {false, false, Describe(path, std::generic_category().message(errno))};
    }
    int locked = 0;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; only an interrupting signal
        // repeats the call.
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved before close(), which may change errno.
        const int reason = errno;
        ::close(descriptor);
        return {false, writable,
                Describe(path, reason == EWOULDBLOCK ? std::string("it is already locked")
                                                     : std::generic_category().message(reason))};
    }
    _descriptor = descriptor;
    _writable = writable;
    _path = path;
    return {true, writable, {}};
}

void LockFile::Close() {
    if (_descriptor >= 0) {
        // Closing the only descriptor of the open file releases the flock.
        ::close(_descriptor);
        _descriptor = -1;
    }
    _writable = false;
}

bool LockFile::IsLocked() const { return _descriptor >= 0; }

#endif

}  // namespace Engine
