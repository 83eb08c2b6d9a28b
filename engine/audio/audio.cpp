// Audio: the class-wide one-shot, stop-all and cross-fade calls.
#include "engine/audio/audio.h"

#include "engine/log/log.h"

namespace Engine {

// Forwards one-shots and stop-all to an AudioSystem if there is one, and otherwise does nothing or
// returns a default handle; cross-fades act on the two sources directly.
AudioHandle Audio::PlayOneShot(AudioClip* clip, float volume) {
    OneShotSettings settings;
    settings.volume = volume;
    return PlayOneShot(clip, settings);
}

AudioHandle Audio::PlayOneShot(AudioClip* clip, const OneShotSettings& settings) {
    if (clip == nullptr) {
        Log::Warning("A one-shot sound was asked for without a clip");
        return {};
    }
    AudioSystem* system = AudioSystem::ForPlaying(clip);
    return system != nullptr ? system->PlayOneShot(*clip, settings) : AudioHandle{};
}

void Audio::StopAll() {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->StopAll();
}

void Audio::CrossFade(AudioSource& from, AudioSource& to, float toVolume, float seconds) {
    from.FadeTo(0.0f, seconds, true);
    // Only a target that is not playing is set to zero and started; one already playing is neither
    // restarted nor silenced before its fade.
    if (!to.IsPlaying()) {
        to.SetVolume(0.0f);
        to.Play();
    }
    to.FadeTo(toVolume, seconds);
}

}  // namespace Engine
