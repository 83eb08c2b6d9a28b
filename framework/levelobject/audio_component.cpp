// AudioComponent: playing and stopping the sounds of its records.
#include "framework/levelobject/audio_component.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "framework/levelobject/i_audio_data_player.h"

namespace Tessel {

// Starts the current record's sounds when an activation completes and stops those that must not
// outlast it. Each started sound gets an entry in _activeSounds, keyed by its AudioData's address,
// which stays after the sound ends, so IsPlaying works out on demand whether it is still active.
// Starting and stopping go through the current IAudioDataPlayer, except that OnDestroy stops the
// sources directly.
VELORA_REGISTER_CLASS(AudioComponent)

void AudioComponent::Awake() {
    BaseComponent::Awake();
    _audioSources.clear();
    for (Engine::AudioSource* source : GetGameObject().GetComponents<Engine::AudioSource>()) {
        _audioSources.emplace_back(source);
    }
}

void AudioComponent::OnDestroy() {
    for (const Engine::Ref<Engine::AudioSource>& source : _audioSources) {
        if (source) source->Stop();
    }
    _audioSources.clear();
    _activeSounds.clear();
    BaseComponent::OnDestroy();
}

void AudioComponent::OnActivationComplete() {
    const AudioComponentState* record = CurrentState();
    // Null when the component was deactivated before the frame ended. Switching away and back in
    // one frame completes more than once, and PlaySound then skips what is already playing.
    if (record == nullptr) return;
    for (const AudioData& audioData : record->AudioDataList()) PlaySound(audioData);
}

void AudioComponent::DeactivateCurrentState() {
    IAudioDataPlayer& player = IAudioDataPlayer::Current();
    // Taken out before any Stop call, so the loop is unaffected if the player calls back into this
    // component.
    const std::vector<ActiveSound> sounds = std::move(_activeSounds);
    _activeSounds.clear();
    for (const ActiveSound& sound : sounds) {
        if (sound.stopOnLeave && IsPlaying(sound)) player.Stop(*sound.source);
    }
}

void AudioComponent::PlaySound(const AudioData& audioData) {
    if (IsSoundActive(audioData)) return;
    // Drops the entry of an earlier play that has ended, keeping one per record, since Find
    // returns the first match.
    std::erase_if(_activeSounds, [&audioData](const ActiveSound& sound) { return sound.audioData == &audioData; });
    Engine::AudioSource* source = IAudioDataPlayer::Current().Play(audioData, *this);
    if (source == nullptr) return;
    // The flag is copied so that leaving never reads the record: Loop true with Interruptable
    // false gives true, both false lets the sound finish.
    _activeSounds.push_back(ActiveSound{&audioData, Engine::Ref<Engine::AudioSource>(source),
                                        Engine::Ref<Engine::AudioClip>(audioData.Sound()),
                                        audioData.Interruptable() || audioData.Loop()});
}

void AudioComponent::StopSound(const AudioData& audioData) {
    const auto it = std::find_if(_activeSounds.begin(), _activeSounds.end(),
                                 [&audioData](const ActiveSound& sound) { return sound.audioData == &audioData; });
    if (it == _activeSounds.end()) return;
    // Copied because erase invalidates the iterator while the source is still needed.
    const ActiveSound sound = *it;
    _activeSounds.erase(it);
    if (IsPlaying(sound)) IAudioDataPlayer::Current().Stop(*sound.source);
}

bool AudioComponent::IsSoundActive(const AudioData& audioData) const {
    const ActiveSound* sound = Find(audioData);
    return sound != nullptr && IsPlaying(*sound);
}

Engine::AudioSource* AudioComponent::ActiveSourceOf(const AudioData& audioData) const {
    const ActiveSound* sound = Find(audioData);
    return sound != nullptr && IsPlaying(*sound) ? sound->source.Get() : nullptr;
}

const AudioComponent::ActiveSound* AudioComponent::Find(const AudioData& audioData) const {
    for (const ActiveSound& sound : _activeSounds) {
        if (sound.audioData == &audioData) return &sound;
    }
    return nullptr;
}

bool AudioComponent::IsPlaying(const ActiveSound& sound) {
    // The source may since have been given another sound: it counts only while it plays this one's clip.
    const Engine::AudioSource* source = sound.source.Get();
    // An entry without a clip never counts as active, even when the source has none either.
    return source != nullptr && source->IsPlaying() && sound.clip && source->Clip() == sound.clip.Get();
}

}  // namespace Tessel
