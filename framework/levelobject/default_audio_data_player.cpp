// DefaultAudioDataPlayer and the installed player of IAudioDataPlayer.
#include "framework/levelobject/default_audio_data_player.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "framework/levelobject/audio_component.h"
#include "framework/levelobject/audio_data.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"
#include "framework/profile/saturating.h"

namespace Tessel {

namespace {

// An installed player that is an engine object is held by handle too, so that one destroyed without removing
// itself is never called.
struct InstalledPlayer {
    IAudioDataPlayer* player = nullptr;
    // Tells a plain player, which has no handle, from an engine object whose handle has gone
    // empty. Without it both would look alike in Current.
    bool isObject = false;
    Engine::Ref<Engine::Object> object;
};

// A local static is built on first use, so a player may be installed even during another file's
// static initialisation.
InstalledPlayer& Installed() {
    static InstalledPlayer installed;
    return installed;
}

}  // namespace

IAudioDataPlayer& IAudioDataPlayer::Current() {
    static DefaultAudioDataPlayer defaultPlayer;
    InstalledPlayer& installed = Installed();
    // The handle counts only for engine objects; a plain player is used for as long as it is
    // installed.
    if (installed.player == nullptr || (installed.isObject && !installed.object)) return defaultPlayer;
    return *installed.player;
}

void IAudioDataPlayer::SetCurrent(IAudioDataPlayer* player) {
    auto* object = dynamic_cast<Engine::Object*>(player);
    // A null player casts to a null object, which leaves the record empty and brings the default
    // back.
    Installed() = InstalledPlayer{player, object != nullptr, Engine::Ref<Engine::Object>(object)};
}

float DefaultAudioDataPlayer::PlayerSoundVolume() {
    ProfileManager* manager = ProfileManager::InstalledInstance();
    if (manager == nullptr) return 1.0f;
    const PlayerProfile* profile = manager->GetActiveProfile<PlayerProfile>();
    return profile != nullptr ? ClampedVolume(profile->SoundVolume()) : 1.0f;
}

Engine::AudioSource* DefaultAudioDataPlayer::Play(const AudioData& audioData, AudioComponent& component) {
    Engine::AudioClip* clip = audioData.Sound();
    if (clip == nullptr) return nullptr;
    Engine::AudioSource* source = nullptr;
    for (const Engine::Ref<Engine::AudioSource>& candidate : component.AudioSources()) {
        // The first idle source wins. If both sources of a component are playing, a third is added
        // below and stays in the list for later sounds.
        if (candidate && candidate->Enabled() && !candidate->IsPlaying()) {
            source = candidate.Get();
            break;
        }
    }
    if (source == nullptr) {
        source = &component.GetGameObject().AddComponent<Engine::AudioSource>();
        source->SetSpatial(true);
        component.AudioSources().emplace_back(source);
    }
    source->SetClip(clip);
    // The volume is worked out once, at the start of the sound: data at 0.8 and a profile at 0.5
    // give 0.4.
    source->SetVolume(ClampedVolume(audioData.Volume()) * PlayerSoundVolume());
    source->SetLoop(audioData.Loop());
    source->Play();
    return source;
}

void DefaultAudioDataPlayer::Stop(Engine::AudioSource& source) {
    source.Stop();
    source.SetClip(nullptr);
}

}  // namespace Tessel
