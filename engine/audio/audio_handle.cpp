// AudioHandle: one-shot lookups in the current audio system.
#include "engine/audio/audio_handle.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace Engine {

namespace {
// Turns a handle's id into its sound by a fresh lookup in the current audio system on each call,
// so no pointer is kept that could outlive the sound. When the lookup finds nothing, queries give
// false or 0 and setters do nothing. The setters store the new value in the one-shot's settings
// and then apply those to its voice.
AudioSystem::OneShot* Find(std::uint32_t id) {
    AudioSystem* system = AudioSystem::TryCurrent();
    return system != nullptr ? system->FindOneShot(id) : nullptr;
}
}  // namespace

bool AudioHandle::IsPlaying() const { return Find(_id) != nullptr; }

bool AudioHandle::IsMuted() const {
    const AudioSystem::OneShot* shot = Find(_id);
    return shot != nullptr && shot->settings.mute;
}

float AudioHandle::Time() const {
    const AudioSystem::OneShot* shot = Find(_id);
    return shot != nullptr ? static_cast<float>(shot->voice.Position()) : 0.0f;
}

void AudioHandle::Stop() const {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->StopOneShot(_id);
}

void AudioHandle::SetMute(bool mute) const {
    if (AudioSystem::OneShot* shot = Find(_id)) {
        shot->settings.mute = mute;
        // Current can be used here because Find has just succeeded through the same system.
        shot->voice.Apply(AudioSystem::Current(), shot->settings);
    }
}

void AudioHandle::SetVolume(float volume) const {
    if (AudioSystem::OneShot* shot = Find(_id)) {
        shot->settings.volume = std::clamp(volume, 0.0f, 1.0f);
        shot->voice.Apply(AudioSystem::Current(), shot->settings);
    }
}

}  // namespace Engine
