// FileRequest: a read of a local file that a routine awaits; the read completes on the main thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/files.h"
#include "engine/routine/routine.h"

namespace Engine {

// Made by `FileRequest::Read(path)`; `co_await request.Wait()` resumes the routine at the first frame check
// after the request, where the file is read on the main thread (file access stays single-threaded, and the
// frame that asked for the file does not pay for reading it). `Complete()` reads at once, for callers that are
// not routines. Copies share one request. A file larger than `maxBytes` is not read and fails.
class FileRequest {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} * 1024 * 1024;

    [[nodiscard]] static FileRequest Read(std::filesystem::path path, std::size_t maxBytes = kDefaultMaxBytes);

    [[nodiscard]] const std::filesystem::path& Path() const;
    [[nodiscard]] bool IsDone() const;
    // Reads the file now unless that has happened.
    void Complete() const;
    // Resumes at the first frame check (from the next frame on); the file has been read by then.
    [[nodiscard]] WaitUntil Wait() const;

    // After completion: whether the read failed, why, and the bytes (empty on failure).
    [[nodiscard]] bool Failed() const;
    [[nodiscard]] const std::string& Error() const;
    [[nodiscard]] const Bytes& Data() const;

private:
    struct State;
    explicit FileRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

}  // namespace Engine
