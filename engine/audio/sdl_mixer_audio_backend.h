// SdlMixerAudioBackend: the real sound device — clips decoded into SDL_mixer chunks, played on channels.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace Engine {

// One per process (the SDL_mixer device is process-wide). Clips are decoded whole on first play
// (Mix_LoadWAV handles WAV and Ogg Vorbis). Each voice plays on its own channel (more are allocated when
// all are busy, up to kMaxChannels); its gain is the channel volume and its pan the channel panning.
// Starting part-way into a clip plays a chunk that views the decoded samples from that point; a looping
// voice started that way plays the rest once and then loops the whole clip.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Opens the default device; null with the reason when it cannot.
    [[nodiscard]] static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
    // Only Open makes one (the key is private to it).
    struct OpenKey {
    private:
        friend class SdlMixerAudioBackend;
        OpenKey() = default;
    };
    SdlMixerAudioBackend(OpenKey key, int frequency, int frameBytes, int channels);
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;
    // Stops everything, frees the chunks and closes the device.
    ~SdlMixerAudioBackend() override;

    [[nodiscard]] std::string_view Name() const override { return "SDL_mixer"; }
    [[nodiscard]] bool HasDevice() const override { return true; }
    // The driver and output format, for the log.
    [[nodiscard]] std::string Description() const;

    bool LoadClip(std::int32_t clipId, const std::filesystem::path& file, std::string& error) override;
    void UnloadClip(std::int32_t clipId) override;
    VoiceToken Start(std::int32_t clipId, bool loop, double offsetSeconds, float gain, float pan) override;
    void SetMix(VoiceToken voice, float gain, float pan) override;
    void SetPaused(VoiceToken voice, bool paused) override;
    void Stop(VoiceToken voice) override;
    void StopAll() override;
    void Pump() override;

    // Whether the device is still sounding a voice (it may finish a little before the system's clock).
    [[nodiscard]] bool IsSounding(VoiceToken voice) const;
    // Seconds of sound in a decoded clip, 0 when it is not loaded.
    [[nodiscard]] double DecodedLength(std::int32_t clipId) const;

    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;

private:
    struct Channel {
        std::uint32_t generation = 0;
        bool inUse = false;
        std::int32_t clipId = 0;
        // A view into the clip's samples when the voice started part-way; freed when the voice ends.
        Mix_Chunk* partial = nullptr;
        bool loopAfterPartial = false;
        bool paused = false;
        float gain = 1.0f;
        float pan = 0.0f;
    };

    Channel* Lookup(VoiceToken voice);
    void Release(Channel& channel);
    // Sets a channel's volume and panning (SDL_mixer drops the panning when a channel finishes a chunk).
    static void SendMix(int channel, Channel& state, float gain, float pan);

    int _frequency;
    int _frameBytes;
    int _outputChannels;
    std::unordered_map<std::int32_t, Mix_Chunk*> _chunks;
    std::vector<Channel> _channels;
};

}  // namespace Engine
