// AudioBackend: the device side of audio — decoded clips playing on channels with a gain and a pan.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Names one playback on a backend channel. Channels are reused, so each start gets a new generation;
// a token from an earlier playback on the same channel matches nothing, and calls with it do nothing.
struct VoiceToken {
    std::int32_t channel = -1;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsValid() const { return channel >= 0; }
    friend bool operator==(const VoiceToken&, const VoiceToken&) = default;
};

// The audio system keeps the logical state of every sound (playing, clock, pause, fades, mix) and tells
// the backend only what a device must do. A backend never decides when a sound ends: the system's clock
// does, so that a run with a device and one without behave the same. Gains are 0..1 (the product of the
// listener, source and spatial volumes), pans -1 (left) .. 1 (right).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Whether sound actually reaches a device.
    [[nodiscard]] virtual bool HasDevice() const = 0;

    // Makes a clip ready to play (decodes it). Called once per clip before its first start; false with
    // a reason when the device cannot play the file.
    virtual bool LoadClip(std::int32_t clipId, const std::filesystem::path& file, std::string& error) = 0;
    // Forgets a clip (its asset is going); its playing channels stop.
    virtual void UnloadClip(std::int32_t clipId) = 0;

    // Starts a loaded clip `offsetSeconds` into it; an invalid token when it cannot.
    virtual VoiceToken Start(std::int32_t clipId, bool loop, double offsetSeconds, float gain, float pan) = 0;
    virtual void SetMix(VoiceToken voice, float gain, float pan) = 0;
    virtual void SetPaused(VoiceToken voice, bool paused) = 0;
    virtual void Stop(VoiceToken voice) = 0;
    virtual void StopAll() = 0;

    // Once per frame, after the system has updated every voice.
    virtual void Pump() {}
};

}  // namespace Engine
