// AudioVoice: clock, end of clip, pause and mix updates of one sound.
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

namespace Engine {

// Keeps the clock of one sound and mirrors its state to a backend channel. Start prepares the
// clip, sets the clock and opens the channel; Advance then moves the clock, ends or wraps the
// voice, and has Apply send whatever changed. The clock alone decides when a sound ends, so a clip
// the device cannot decode still lasts its full length. `_gain`, `_pan`, `_devicePaused` and
// `_deviceLoop` hold what the device was last told, and must change together with each call to it.
bool AudioVoice::Start(AudioSystem& system, AudioClip& clip, const VoiceSettings& settings, double offset) {
    Stop(system);
    if (!system.PrepareClip(clip)) return false;
    _clip = Ref<AudioClip>(&clip);
    _length = clip.LengthSeconds();
    // An offset of 7 s into a 5 s clip becomes 5 s, so the next unheld Advance ends or wraps it.
    // The inner max keeps the clamp's bounds in order.
    _position = std::clamp(offset, 0.0, std::max(0.0, _length));
    _active = true;
    _paused = false;
    const AudioSystem::Mix mix = system.MixOf(settings);
    _gain = mix.gain;
    _pan = mix.pan;
    _token = system.Backend().Start(clip.GetInstanceID(), settings.loop, _position, _gain, _pan);
    _deviceLoop = settings.loop;
    _devicePaused = false;
    // The backend starts every channel running, so a voice started during a listener pause has to
    // be paused here.
    if (IsHeld(system, settings)) {
        system.Backend().SetPaused(_token, true);
        _devicePaused = true;
    }
    return true;
}

void AudioVoice::Restart(AudioSystem& system, const VoiceSettings& settings) {
    // The old channel must be stopped before its token is overwritten, or nothing could stop it
    // later.
    system.Backend().Stop(_token);
    _token = system.Backend().Start(_clip->GetInstanceID(), settings.loop, _position, _gain, _pan);
    _deviceLoop = settings.loop;
    _devicePaused = false;
}

void AudioVoice::Stop(AudioSystem& system) {
    if (!_active) return;
    system.Backend().Stop(_token);
    Detach();
}

void AudioVoice::Detach() {
    _active = false;
    _paused = false;
    _devicePaused = false;
    _token = {};
    _clip = nullptr;
    _position = 0.0;
    _length = 0.0;
}

void AudioVoice::SetPaused(AudioSystem& system, bool paused, const VoiceSettings& settings) {
    if (!_active) return;
    _paused = paused;
    Apply(system, settings);
}

bool AudioVoice::IsHeld(const AudioSystem& system, const VoiceSettings& settings) const {
    // The two causes are kept apart, so lifting the listener pause does not resume a voice its
    // owner paused.
    return _paused || (system.ListenerPaused() && !settings.ignoreListenerPause);
}

void AudioVoice::Apply(AudioSystem& system, const VoiceSettings& settings) {
    if (!_active) return;
    const AudioSystem::Mix mix = system.MixOf(settings);
    if (mix.gain != _gain || mix.pan != _pan) {
        _gain = mix.gain;
        _pan = mix.pan;
        system.Backend().SetMix(_token, _gain, _pan);
    }
    const bool held = IsHeld(system, settings);
    if (held != _devicePaused) {
        _devicePaused = held;
        system.Backend().SetPaused(_token, held);
    }
}

void AudioVoice::Advance(AudioSystem& system, const VoiceSettings& settings, double seconds) {
    if (!_active) return;
    // A clip asset that went away takes its sound with it.
    if (!_clip) {
        Stop(system);
        return;
    }
    if (!IsHeld(system, settings)) {
        _position += seconds;
        // Ten frames of 0.1 s add up to slightly less than 1.0; the slack lets a 1 s clip end on
        // the tenth.
        if (_position + kTimeEpsilon >= _length) {
            // A looping clip without length stops too, as fmod by zero gives no usable position.
            if (!settings.loop || _length <= 0.0) {
                Stop(system);
                return;
            }
            // Keeps the overshoot: in a 2 s clip, 2.1 becomes 0.1.
            _position = std::fmod(_position, _length);
            // A position just under the length, such as 1.9999995 of 2, passes through fmod
            // unchanged and is wrapped here.
            if (_position + kTimeEpsilon >= _length) _position = 0.0;
            // Looping was switched on after the device started the clip once: start it again, looping.
            if (!_deviceLoop) Restart(system, settings);
        }
    }
    Apply(system, settings);
}

}  // namespace Engine
