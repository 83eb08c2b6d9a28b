// AudioSource: playing, pausing, fades and clip switches of a component on a scene object.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

// Plays one clip at a time through a voice, handing it a new settings snapshot whenever something
// changes. Play finds an audio system and, once the voice has started, has the system track the
// source; AdvanceAudio then steps the fade before the voice. The system is remembered by serial
// number, not by pointer, so one that is gone is simply not found. Fades write the source's own
// volume, and a clip switch during playback is a fade to 0 with the next clip waiting in _pending.
VELORA_REGISTER_CLASS(Engine::AudioSource)

namespace Engine {

AudioSource::~AudioSource() {
    // Destroying runs OnDisable first, which stops the sound; this covers a source freed without hooks.
    if (AudioSystem* system = AudioSystem::FindBySerial(_trackedBy)) _voice.Stop(*system);
}

void AudioSource::DeclareFields(Fields<AudioSource>& f) {
    f.Add("_clip", &AudioSource::_clip)
        .Add("_volume", &AudioSource::_volume)
        .Add("_loop", &AudioSource::_loop)
        .Add("_mute", &AudioSource::_mute)
        .Add("_playOnAwake", &AudioSource::_playOnAwake)
        .Add("_ignoreListenerPause", &AudioSource::_ignoreListenerPause)
        .Add("_spatial", &AudioSource::_spatial);
}

void AudioSource::DeclareMethods(Methods<AudioSource>& m) {
    m.Add("Play", &AudioSource::Play)
        .Add("Stop", &AudioSource::Stop)
        .Add("Pause", &AudioSource::Pause)
        .Add("UnPause", &AudioSource::UnPause)
        .Add("SetMute", &AudioSource::SetMute)
        .Add("SetLoop", &AudioSource::SetLoop)
        .Add("SetVolume", &AudioSource::SetVolume);
}

// ---- Settings ----

VoiceSettings AudioSource::Settings() const {
    VoiceSettings s;
    s.volume = _volume;
    s.loop = _loop;
    s.mute = _mute;
    s.ignoreListenerPause = _ignoreListenerPause;
    s.spatial = _spatial;
    // Read at each call, so a moving object is followed as AdvanceAudio rebuilds the settings.
    s.position = GetTransform().Position();
    return s;
}

AudioSystem* AudioSource::PlayingSystem() const {
    // Null both when nothing plays and when the system is gone, so callers handle the two alike.
    return _voice.IsActive() ? AudioSystem::FindBySerial(_trackedBy) : nullptr;
}

void AudioSource::Reapply() {
    if (AudioSystem* system = PlayingSystem()) _voice.Apply(*system, Settings());
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get()) return;
    // A waiting switch would otherwise replace the new clip when its fade ends.
    _pending = {};
    StopPlayback();
    _clip = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    // A running fade would overwrite the new volume at its next step; cancelling also drops a
    // waiting clip switch.
    CancelFade();
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Reapply();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Reapply();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Reapply();
}

void AudioSource::SetIgnoreListenerPause(bool value) {
    _ignoreListenerPause = value;
    Reapply();
}

void AudioSource::SetSpatial(bool value) {
    _spatial = value;
    Reapply();
}

// ---- Playing ----

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play", this);
        return;
    }
    AudioClip* clip = _clip.Get();
    if (clip == nullptr) {
        Log::Warning("The audio source has no clip to play", this);
        return;
    }
    AudioSystem* system = AudioSystem::ForPlaying(this);
    if (system == nullptr) return;
    // The voice belongs to another system, so it is let go there before this one starts it.
    if (_trackedBy != 0 && _trackedBy != system->Serial()) {
        StopPlayback();
        _trackedBy = 0;
    }
    // The offset serves one start: after SetTime(2.5) on a stopped source, the next Play begins at
    // 2.5 seconds and the one after at 0.
    const double offset = _startOffset;
    _startOffset = 0.0;
    if (_voice.Start(*system, *clip, Settings(), offset)) system->Track(*this);
}

void AudioSource::Stop() {
    CancelFade();
    StopPlayback();
    _startOffset = 0.0;
}

// Unlike Stop, this leaves fade, pending switch and start offset alone, so the fade code can call
// it midway.
void AudioSource::StopPlayback() {
    if (AudioSystem* system = PlayingSystem()) {
        _voice.Stop(*system);
    } else {
        // With no system to tell, only the voice's own state is dropped.
        _voice.Detach();
    }
}

void AudioSource::Pause() {
    if (AudioSystem* system = PlayingSystem()) _voice.SetPaused(*system, true, Settings());
}

void AudioSource::UnPause() {
    if (AudioSystem* system = PlayingSystem()) _voice.SetPaused(*system, false, Settings());
}

bool AudioSource::IsPlaying() const { return _voice.IsActive() && !_voice.IsPaused(); }

bool AudioSource::IsPaused() const { return _voice.IsPaused(); }

float AudioSource::Time() const { return static_cast<float>(_voice.IsActive() ? _voice.Position() : _startOffset); }

void AudioSource::SetTime(float seconds) {
    const double at = std::max(0.0, static_cast<double>(seconds));
    AudioSystem* system = PlayingSystem();
    AudioClip* clip = _voice.Clip();
    if (system == nullptr || clip == nullptr) {
        _startOffset = at;
        return;
    }
    // Seeking restarts the voice, so a pause is noted first and set again afterwards.
    const bool paused = _voice.IsPaused();
    const VoiceSettings settings = Settings();
    _voice.Start(*system, *clip, settings, at);
    if (paused) _voice.SetPaused(*system, true, settings);
}

// ---- Fades ----

void AudioSource::CancelFade() {
    _fade = {};
    _pending = {};
}

void AudioSource::FadeTo(float volume, float seconds, bool stopWhenDone) {
    CancelFade();
    const float target = std::clamp(volume, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        _volume = target;
        if (stopWhenDone) {
            StopPlayback();
        } else {
            Reapply();
        }
        return;
    }
    // Starts from the present volume, so a fade that replaces another goes on from the level
    // reached.
    _fade = Fade{true, _volume, target, seconds, 0.0, stopWhenDone};
    // Tracked even when nothing plays, since the fade needs frames to advance.
    if (AudioSystem* system = AudioSystem::ForPlaying(this)) system->Track(*this);
}

void AudioSource::SwitchClip(AudioClip* clip, float volume, float fadeSeconds) {
    const float target = std::clamp(volume, 0.0f, 1.0f);
    if (fadeSeconds <= 0.0f) {
        // The full Stop also clears the start offset, so the new clip begins at its start.
        Stop();
        _clip = Ref<AudioClip>(clip);
        _volume = target;
        if (clip != nullptr) Play();
        return;
    }
    if (_voice.IsActive()) {
        FadeTo(0.0f, fadeSeconds);
        // Must follow FadeTo, which clears _pending through CancelFade. A switch over 2 seconds
        // fades out for 2 seconds, then in for another 2.
        _pending = PendingSwitch{true, Ref<AudioClip>(clip), target, fadeSeconds};
        return;
    }
    Stop();
    _clip = Ref<AudioClip>(clip);
    if (clip == nullptr) return;
    // Set before Play so that the clip does not start at the old level.
    _volume = 0.0f;
    Play();
    FadeTo(target, fadeSeconds);
}

void AudioSource::StartPendingSwitch() {
    PendingSwitch next = std::move(_pending);
    _pending = {};
    StopPlayback();
    _clip = next.clip;
    if (!_clip) return;
    _volume = 0.0f;
    Play();
    FadeTo(next.volume, next.fadeSeconds);
}

// Returns true only when a waiting switch was carried out in this step, which tells AdvanceAudio
// not to advance the voice as well.
bool AudioSource::StepFade(AudioSystem& system, double seconds) {
    if (!_fade.active) return false;
    // A fade is held with the clock it belongs to.
    const bool held = _voice.IsActive() && (_voice.IsPaused() || (system.ListenerPaused() && !_ignoreListenerPause));
    if (held) return false;
    _fade.elapsed += seconds;
    // The tolerance keeps rounding in the summed frame times from costing an extra frame.
    if (_fade.elapsed + AudioVoice::kTimeEpsilon < _fade.duration) {
        const double t = _fade.elapsed / _fade.duration;
        // Linear: from 0.2 to 1.0 over 4 seconds, 1 second in gives t = 0.25 and a volume of 0.4.
        _volume = static_cast<float>(_fade.from + (_fade.to - _fade.from) * t);
        return false;
    }
    _volume = _fade.to;
    const bool stop = _fade.stopWhenDone;
    // Cleared before the pending switch runs, because that sets up its fade-in in the same field.
    _fade = {};
    if (stop) StopPlayback();
    if (!_pending.active) return false;
    StartPendingSwitch();
    return true;
}

// ---- Frame ----

void AudioSource::AdvanceAudio(AudioSystem& system, double seconds) {
    // A clip that starts in this step (a switch) begins counting at the next one.
    if (StepFade(system, seconds)) {
        _voice.Apply(system, Settings());
    } else {
        _voice.Advance(system, Settings(), seconds);
    }
}

bool AudioSource::NeedsAudioFrames() const { return _voice.IsActive() || _fade.active || _pending.active; }

// Makes no call to the system, and clears the serial so that later calls do not look for it.
void AudioSource::DetachAudio() {
    _voice.Detach();
    _fade = {};
    _pending = {};
    _trackedBy = 0;
}

void AudioSource::OnEnable() {
    // Runs at each enable, not just the first; as OnDisable stops the sound, it starts over from
    // the beginning.
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
