// AudioSource: a component that plays a clip from its object — volume, loop, mute, pause, fades.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace Engine {

class AudioSystem;

// Plays through the current AudioSystem. Sources do not start on their own unless `_playOnAwake` is set
// (then they play each time they become enabled). A source stops when it is disabled, when its object
// is deactivated or destroyed, and when its audio system goes. Only an enabled source on an active
// object plays; Play on any other logs a warning.
//
// State: IsPlaying is true from Play until Stop or, unless the source loops, the clip's end; it is false
// while paused by Pause. The listener pause holds a source's clock and output but it still reads
// playing; sources with `_ignoreListenerPause` (music, the sound manager's pool) go on through it.
//
// Spatial sources (`_spatial`) are mixed by their object's world position against the listener's view
// (SpatialMix); others at their set volume, centred.
//
// Fades run on audio time like the clock, and are held with it. Setting the volume, Stop, and disabling
// cancel a fade and a pending clip switch.
class AudioSource : public Component {
    VELORA_CLASS(AudioSource, Component)

public:
    AudioSource() = default;
    ~AudioSource() override;

    static void DeclareFields(Fields<AudioSource>& f);
    static void DeclareMethods(Methods<AudioSource>& m);

    // ---- Settings (authored fields) ----
    [[nodiscard]] AudioClip* Clip() const { return _clip.Get(); }
    // Stops the source when it changes the clip.
    void SetClip(AudioClip* clip);
    // 0..1; the value a fade moves.
    [[nodiscard]] float Volume() const { return _volume; }
    void SetVolume(float volume);
    [[nodiscard]] bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    [[nodiscard]] bool Mute() const { return _mute; }
    void SetMute(bool mute);
    [[nodiscard]] bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    [[nodiscard]] bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value);
    [[nodiscard]] bool Spatial() const { return _spatial; }
    void SetSpatial(bool value);

    // ---- Playing ----
    // Plays the clip from the start (from the time set by SetTime while stopped), restarting it if it plays.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Holds the clip where it is; UnPause goes on from there. Both do nothing on a stopped source.
    void Pause();
    void UnPause();
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    // Seconds into the clip. Setting it while playing jumps there; while stopped, the next Play starts there.
    [[nodiscard]] float Time() const;
    void SetTime(float seconds);

    // ---- Fades (music) ----
    // Moves the volume linearly to `volume` over `seconds` (at once for 0 or less); with `stopWhenDone` the
    // source stops when it gets there.
    void FadeTo(float volume, float seconds, bool stopWhenDone = false);
    // Changes the clip as music does: with `fadeSeconds` > 0 a playing source fades out over that time,
    // then the new clip starts at volume 0 and fades in to `volume` over the same time (a source that is
    // not playing only fades in); with 0, the change is at once. A null clip fades out and stops.
    void SwitchClip(AudioClip* clip, float volume, float fadeSeconds);
    [[nodiscard]] bool IsFading() const { return _fade.active; }

    // The gain and pan last sent to the backend (0 when not playing), for the inspector and tests.
    [[nodiscard]] float OutputGain() const { return _voice.Gain(); }
    [[nodiscard]] float OutputPan() const { return _voice.Pan(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Fade {
        bool active = false;
        float from = 0.0f;
        float to = 0.0f;
        double duration = 0.0;
        double elapsed = 0.0;
        bool stopWhenDone = false;
    };
    struct PendingSwitch {
        bool active = false;
        Ref<AudioClip> clip;
        float volume = 1.0f;
        float fadeSeconds = 0.0f;
    };

    // ---- Driven by the audio system ----
    // One frame of `seconds` audio time: the fade, a pending switch, the clock and the mix.
    void AdvanceAudio(AudioSystem& system, double seconds);
    // Whether the source still needs per-frame updates.
    [[nodiscard]] bool NeedsAudioFrames() const;
    // The system is going: forget the playback without telling the backend.
    void DetachAudio();

    [[nodiscard]] VoiceSettings Settings() const;
    // The system this source plays on, when it can play at all.
    [[nodiscard]] AudioSystem* PlayingSystem() const;
    void StopPlayback();
    void CancelFade();
    // Starts the clip a switch waited for (its fade-out is done).
    void StartPendingSwitch();
    // Steps the fade; true when that started a new clip.
    bool StepFade(AudioSystem& system, double seconds);
    void Reapply();

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    bool _ignoreListenerPause = false;
    bool _spatial = false;

    AudioVoice _voice;
    double _startOffset = 0.0;
    Fade _fade;
    PendingSwitch _pending;
    // The serial of the system that updates this source each frame, 0 when none does.
    std::uint64_t _trackedBy = 0;
};

}  // namespace Engine
