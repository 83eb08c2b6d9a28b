// AudioClip: a sound asset — a WAV or Ogg Vorbis file under content/, read once on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/asset/asset.h"
#include "engine/audio/audio_file_info.h"

namespace Engine {

// `_file` is the path of the sound file under the content folder ("audio/click.wav"); an absolute path
// is used as it is (clips made in code). The file's header is read once, on first use, so its length is
// known on every backend. A clip whose file is missing or cannot be read logs one warning and is
// silent: its length is 0 and sources that play it do not start.
class AudioClip : public Asset {
    VELORA_CLASS(AudioClip, Asset)

public:
    AudioClip() = default;
    // An audio system that decoded the clip for its device lets it go.
    ~AudioClip() override;

    static void DeclareFields(Fields<AudioClip>& f) { f.Add("_file", &AudioClip::_file); }

    [[nodiscard]] const std::string& File() const { return _file; }
    // Replaces the file; the clip is read again on its next use.
    void SetFile(std::string file);
    // Where the file is on disk.
    [[nodiscard]] std::filesystem::path FilePath() const;

    // Length in seconds; 0 for a silent clip. Reads the file on first use.
    [[nodiscard]] float Length() const;
    [[nodiscard]] double LengthSeconds() const;
    // Whether the file could not be read (missing, not WAV or Ogg Vorbis, broken header).
    [[nodiscard]] bool IsSilent() const;
    // What the file's header says; empty values for a silent clip.
    [[nodiscard]] const AudioFileInfo& Info() const;

    // The folder relative `_file` paths start from. Default: Paths::InstalledDataFolder(), which the
    // application sets to the content folder.
    static void SetContentFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path ContentFolder();

private:
    enum class State : std::uint8_t { Unread, Ready, Silent };

    void EnsureRead() const;

    std::string _file;
    // Filled on first use; a clip reads its file at most once per SetFile.
    mutable State _state = State::Unread;
    mutable AudioFileInfo _info;
};

}  // namespace Engine
