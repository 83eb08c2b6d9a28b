// AudioClip: lazy header reading, the content folder, and registration.
#include "engine/audio/audio_clip.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/platform/paths.h"

// Answers questions about a sound file from its header, which is not read until length, silence or
// header data is first asked for. Those queries go through EnsureRead, which leaves the clip
// either ready or silent. Replacing the file resets that state and tells the audio system to
// forget the clip, so nothing from the old file is kept. Relative paths are resolved against one
// process-wide folder at each call.
VELORA_REGISTER_CLASS(Engine::AudioClip)

namespace Engine {

namespace {
std::filesystem::path& ContentFolderSetting() {
    // Built on first call, so the folder can be set during static initialization too.
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

AudioClip::~AudioClip() {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->ForgetClip(GetInstanceID());
}

void AudioClip::SetFile(std::string file) {
    _file = std::move(file);
    _state = State::Unread;
    _info = {};
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->ForgetClip(GetInstanceID());
}

std::filesystem::path AudioClip::FilePath() const {
    const std::filesystem::path file(_file);
    return file.is_absolute() ? file : ContentFolder() / file;
}

void AudioClip::EnsureRead() const {
    if (_state != State::Unread) return;
    // Caught early, because an empty name would resolve to the content folder itself.
    if (_file.empty()) {
        _state = State::Silent;
        Log::Warning("Audio clip '" + Name() + "' has no file; it plays as silence", this);
        return;
    }
    Result<AudioFileInfo> info = AudioFileInfo::Read(FilePath());
    if (!info) {
        // The failure is remembered, so later queries neither probe the disk nor warn again.
        _state = State::Silent;
        Log::Warning(
            Log::Format("Audio clip '{}': {}: {}; it plays as silence", Name(), FilePath().string(), info.Error()),
            this);
        return;
    }
    _info = info.Value();
    _state = State::Ready;
}

float AudioClip::Length() const { return static_cast<float>(LengthSeconds()); }

double AudioClip::LengthSeconds() const {
    EnsureRead();
    return _info.lengthSeconds;
}

bool AudioClip::IsSilent() const {
    EnsureRead();
    return _state == State::Silent;
}

const AudioFileInfo& AudioClip::Info() const {
    EnsureRead();
    return _info;
}

void AudioClip::SetContentFolder(std::filesystem::path folder) { ContentFolderSetting() = std::move(folder); }

std::filesystem::path AudioClip::ContentFolder() {
    const std::filesystem::path& folder = ContentFolderSetting();
    return folder.empty() ? Paths::InstalledDataFolder() : folder;
}

}  // namespace Engine
