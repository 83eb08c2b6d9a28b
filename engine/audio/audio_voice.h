// AudioVoice: the logical state of one playing sound — clip, clock, pause, and its channel on the backend.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace Engine {

class AudioClip;
class AudioSystem;

// How a voice is mixed; sources fill it from their fields each time it is needed.
struct VoiceSettings {
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool spatial = false;
    Vec3 position{};
};

// Shared by AudioSource and the unattached one-shots. The voice's clock is audio time (real time): it
// advances while the voice is active and not held, where held means paused by its owner or by the
// listener pause (unless the voice ignores the listener pause). A non-looping voice ends when its clock
// reaches the clip's length; a looping one wraps. The backend only renders; it never ends a voice.
class AudioVoice {
public:
    // Starts `clip` `offset` seconds in (replacing what was playing). False when the clip is silent.
    bool Start(AudioSystem& system, AudioClip& clip, const VoiceSettings& settings, double offset);
    void Stop(AudioSystem& system);
    // The owner's own pause (Pause / UnPause).
    void SetPaused(AudioSystem& system, bool paused, const VoiceSettings& settings);
    // Sends gain, pan and the pause state to the backend where they changed.
    void Apply(AudioSystem& system, const VoiceSettings& settings);
    // Moves the clock by `seconds` unless held, then applies the mix.
    void Advance(AudioSystem& system, const VoiceSettings& settings, double seconds);
    // Forgets the playback without telling the backend (the system is going away).
    void Detach();

    // Started and neither stopped nor ended; a paused voice is active.
    [[nodiscard]] bool IsActive() const { return _active; }
    [[nodiscard]] bool IsPaused() const { return _active && _paused; }
    [[nodiscard]] double Position() const { return _position; }
    [[nodiscard]] AudioClip* Clip() const { return _clip.Get(); }
    [[nodiscard]] VoiceToken Token() const { return _token; }
    // The gain and pan last sent to the backend (0 when not active).
    [[nodiscard]] float Gain() const { return _active ? _gain : 0.0f; }
    [[nodiscard]] float Pan() const { return _active ? _pan : 0.0f; }

    // Slack for comparing the clock with a length, so that sums of frame times reach round lengths.
    static constexpr double kTimeEpsilon = 1e-6;

private:
    [[nodiscard]] bool IsHeld(const AudioSystem& system, const VoiceSettings& settings) const;
    // Starts the device's playback again at the voice's clock (the loop flag changed).
    void Restart(AudioSystem& system, const VoiceSettings& settings);

    Ref<AudioClip> _clip;
    VoiceToken _token;
    double _position = 0.0;
    double _length = 0.0;
    bool _active = false;
    bool _paused = false;
    bool _devicePaused = false;
    bool _deviceLoop = false;
    float _gain = 0.0f;
    float _pan = 0.0f;
};

}  // namespace Engine
