// AudioSystem: the audio of one run — backend, listener state, playing sources and one-shots, per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_handle.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/spatial_mix.h"
#include "engine/core/log_context.h"
#include "engine/object/ref.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class AudioClip;
class AudioSource;
class Runtime;

// How an unattached one-shot plays. A spatial one-shot stays at `position`.
struct OneShotSettings {
    float volume = 1.0f;
    bool ignoreListenerPause = false;
    bool spatial = false;
    Vec3 position{};
};

// Owns the backend and keeps the logical state of every sound, so that a run without a device behaves
// like one with it. The newest system alive is the current one (AudioSource, AudioListener, Audio and
// AudioHandle use it); make it after its runtime and let it go first. When it goes, every sound stops
// and the sources it played read not playing.
//
// Frame placement: audio time is real time (the time scale does not slow sound down; the listener pause
// is how a game pauses sound). The system advances at the first frame-system point of every frame, just
// after the runtime advanced its clocks (FrameSystem::SampleInput), by the real time since the previous
// frame: clocks run, fades step, clips end, and every voice's gain, pan and pause state are sent to the
// backend. So a sound started during a frame starts counting at the next one, and the frame's behaviours
// see the state of the time that has passed (a 0.5 s clip started at time t reads not playing in the
// first frame at or after t + 0.5). Changes made between frames (play, stop, volume, the listener) reach
// the backend at once.
//
// Volume: the gain sent to the backend is listener volume × source volume × spatial attenuation
// (1 for non-spatial sounds), or 0 when muted.
class AudioSystem final : public FrameSystem {
public:
    // Plays through `backend` (the null backend when none is given) and joins `runtime`'s frame.
    explicit AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend = nullptr);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    [[nodiscard]] static AudioSystem* TryCurrent();
    [[nodiscard]] static AudioSystem& Current();
    // The current system for something that wants to play; when there is none, a warning (once per
    // runtime) says that sounds are not played, and null.
    [[nodiscard]] static AudioSystem* ForPlaying(const LogContext* context);
    // The live system with that serial, or null.
    [[nodiscard]] static AudioSystem* FindBySerial(std::uint64_t serial);

    [[nodiscard]] AudioBackend& Backend() { return *_backend; }

    // ---- The listener (see AudioListener) ----
    [[nodiscard]] bool ListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused);
    [[nodiscard]] float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    [[nodiscard]] const ListenerView& View() const { return _view; }
    void SetView(const ListenerView& view);

    // ---- Sounds ----
    // Plays `clip` once, unattached. An empty handle when the clip is silent.
    AudioHandle PlayOneShot(AudioClip& clip, const OneShotSettings& settings);
    // Stops every source and one-shot.
    void StopAll();
    // Sources and one-shots now playing (including paused and held ones).
    [[nodiscard]] std::size_t PlayingCount() const;

    // Advances every sound by `seconds` of audio time; the frame calls this once per frame.
    void Advance(double seconds);
    void SampleInput() override;

    // ---- For the audio classes ----
    struct Mix {
        float gain = 0.0f;
        float pan = 0.0f;
    };
    [[nodiscard]] Mix MixOf(const VoiceSettings& settings) const;
    // Makes a clip ready on the backend (once per clip). False when the clip is silent; a clip the device
    // cannot decode logs a warning and still plays by its length, unheard.
    bool PrepareClip(AudioClip& clip);
    void ForgetClip(std::int32_t clipId);
    // Keeps `source` in the per-frame update while it plays, fades or waits to switch clips.
    void Track(AudioSource& source);

    struct OneShot {
        std::uint32_t id = 0;
        AudioVoice voice;
        VoiceSettings settings;
    };
    [[nodiscard]] OneShot* FindOneShot(std::uint32_t id);
    void StopOneShot(std::uint32_t id);
    // Identifies this system among every one made in the process.
    [[nodiscard]] std::uint64_t Serial() const { return _serial; }

private:
    void ApplyAll();

    Runtime& _runtime;
    std::unique_ptr<AudioBackend> _backend;
    std::uint64_t _serial;
    double _lastRealtime;
    bool _listenerPaused = false;
    float _listenerVolume = 1.0f;
    ListenerView _view;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<OneShot> _oneShots;
    // Clips made ready on the backend: whether the device could decode them.
    std::unordered_map<std::int32_t, bool> _preparedClips;
    AudioSystem* _previous;
};

}  // namespace Engine
