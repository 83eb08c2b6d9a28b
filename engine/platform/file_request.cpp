// FileRequest: the deferred read and its result.
#include "engine/platform/file_request.h"

#include <system_error>
#include <utility>

namespace Engine {

// Defers a file read until somebody needs it and keeps the outcome in one State that the copies of
// a request share. Read only notes the path and the limit; Complete does the reading, either
// called directly or from the condition that Wait hands to the routine. After that, an empty error
// string means success, and the data stays empty on failure.
struct FileRequest::State {
    std::filesystem::path path;
    std::size_t maxBytes = 0;
    bool done = false;
    std::string error;
    Bytes data;
};

FileRequest FileRequest::Read(std::filesystem::path path, std::size_t maxBytes) {
    auto state = std::make_shared<State>();
    state->path = std::move(path);
    state->maxBytes = maxBytes;
    return FileRequest(std::move(state));
}

const std::filesystem::path& FileRequest::Path() const { return _state->path; }
bool FileRequest::IsDone() const { return _state->done; }
bool FileRequest::Failed() const { return !_state->error.empty(); }
const std::string& FileRequest::Error() const { return _state->error; }
const Bytes& FileRequest::Data() const { return _state->data; }

void FileRequest::Complete() const {
    State& state = *_state;
    if (state.done) return;
    // Set before reading, so a failed request is finished too: later calls keep its first error
    // and do not try again.
    state.done = true;
    std::error_code ec;
    const auto size = std::filesystem::file_size(state.path, ec);
    // The limit itself is allowed: with maxBytes 100, a file of 100 bytes is read and one of 101
    // fails. If the size cannot be found, ReadBytes below decides.
    if (!ec && size > state.maxBytes) {
        state.error = state.path.string() + ": the file is larger than " + std::to_string(state.maxBytes) + " bytes";
        return;
    }
    Result<Bytes> bytes = Files::ReadBytes(state.path);
    if (!bytes) {
        // Failed() tests for a non-empty error, so a failure without a message needs this fallback
        // text.
        state.error = bytes.Error().empty() ? state.path.string() + ": cannot be read" : bytes.Error();
        return;
    }
    state.data = std::move(bytes).Value();
}

WaitUntil FileRequest::Wait() const {
    // The condition owns the request, so it completes even if the caller dropped its copy.
    return WaitUntil([state = _state] {
        // Does nothing if Complete() has already run, so waiting on a finished request does not
        // read the file twice.
        FileRequest(state).Complete();
        return true;
    });
}

}  // namespace Engine
