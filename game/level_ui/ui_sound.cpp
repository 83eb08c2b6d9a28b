// PlayUiSound and UiSoundHandle: interface sounds in the audio manager's own pool.
#include "game/level_ui/ui_sound.h"

#include "framework/audio/audio_manager.h"
#include "framework/levelobject/audio_data.h"

namespace Velora {

// PlayUiSound starts a sound and pairs its pooled source with the serial the manager reports for
// that play. The handle's other operations go through OwnSource, which yields the source only
// while the manager still reports the same serial. With serial 7 in the handle and 8 now on the
// source, it gives null, so queries read false and Stop and SetMute do nothing.
Engine::AudioSource* UiSoundHandle::OwnSource() const {
    Engine::AudioSource* source = _source.Get();
    if (source == nullptr || _serial == 0) return nullptr;
    const Tessel::AudioManager* manager = Tessel::AudioManager::InstalledInstance();
    if (manager == nullptr || manager->PlaySerialOf(source) != _serial) return nullptr;
    return source;
}

bool UiSoundHandle::IsPlaying() const {
    const Engine::AudioSource* source = OwnSource();
    return source != nullptr && source->IsPlaying();
}

bool UiSoundHandle::IsMuted() const {
    const Engine::AudioSource* source = OwnSource();
    return source != nullptr && source->Mute();
}

void UiSoundHandle::Stop() const {
    Engine::AudioSource* source = OwnSource();
    if (source == nullptr || !source->IsPlaying()) return;
    if (Tessel::AudioManager* manager = Tessel::AudioManager::InstalledInstance()) manager->StopSound(source);
}

void UiSoundHandle::SetMute(bool mute) const {
    if (Engine::AudioSource* source = OwnSource()) source->SetMute(mute);
}

UiSoundHandle PlayUiSound(const Tessel::AudioData* sound) {
    if (sound == nullptr || sound->Sound() == nullptr) return {};
    Tessel::AudioManager* manager = Tessel::AudioManager::Instance();
    if (manager == nullptr) return {};
    // A copy, so that switching looping off leaves the caller's record unchanged.
    Tessel::AudioData once = *sound;
    once.SetLoop(false);
    Engine::AudioSource* source = manager->PlaySound(nullptr, once);
    if (source == nullptr) return {};
    // The serial is taken right after the start, while the source still belongs to this sound.
    return {source, manager->PlaySerialOf(source)};
}

}  // namespace Velora
