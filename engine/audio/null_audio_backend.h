// NullAudioBackend: an audio backend without a device that records what each channel would play.
#pragma once

#include <map>
#include <set>

#include "engine/audio/audio_backend.h"

namespace Engine {

// Used headless, in tests, and whenever the device cannot be opened. Every clip loads (its length comes
// from the file header, see AudioClip); each start takes a new channel number, and the channel's last
// gain, pan, pause flag and loop flag can be read back until it is stopped.
class NullAudioBackend final : public AudioBackend {
public:
    struct Channel {
        std::int32_t clipId = 0;
        bool loop = false;
        bool paused = false;
        float gain = 0.0f;
        float pan = 0.0f;
        double startOffset = 0.0;
    };

    [[nodiscard]] std::string_view Name() const override { return "null"; }
    [[nodiscard]] bool HasDevice() const override { return false; }

    bool LoadClip(std::int32_t clipId, const std::filesystem::path& file, std::string& error) override;
    void UnloadClip(std::int32_t clipId) override;
    VoiceToken Start(std::int32_t clipId, bool loop, double offsetSeconds, float gain, float pan) override;
    void SetMix(VoiceToken voice, float gain, float pan) override;
    void SetPaused(VoiceToken voice, bool paused) override;
    void Stop(VoiceToken voice) override;
    void StopAll() override;

    // The channels now playing (or paused), by channel number.
    [[nodiscard]] const std::map<std::int32_t, Channel>& Channels() const { return _channels; }
    // The channel of a playback, or null when it is not playing.
    [[nodiscard]] const Channel* Find(VoiceToken voice) const;
    [[nodiscard]] bool IsLoaded(std::int32_t clipId) const { return _loaded.contains(clipId); }

private:
    Channel* Lookup(VoiceToken voice);

    std::map<std::int32_t, Channel> _channels;
    std::set<std::int32_t> _loaded;
    std::int32_t _nextChannel = 0;
};

}  // namespace Engine
