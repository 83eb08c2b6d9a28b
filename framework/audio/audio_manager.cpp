// AudioManager: the sound pools, the player's volumes and the music switch.
#include "framework/audio/audio_manager.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/core/scene_switcher_event.h"
#include "framework/levelobject/audio_component.h"
#include "framework/levelobject/audio_data.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"
#include "framework/profile/saturating.h"

namespace Tessel {

// Plays sound effects from reusable pools of sources and runs one music source whose track changes
// are coroutines spread over frames. Init must run first: it reads the player's volumes, makes the
// music source and installs the manager as player and listener. Each sound passes through
// PlaySound, which picks or makes a source and records its own volume and serial; SetSoundVolume
// later rescales from those records. Music requests go through PlayMusic, which decides whether to
// ignore, resume or replace, and leaves the replacing to SwitchMusic.
VELORA_REGISTER_CLASS(AudioManager)

namespace {

struct ProfileVolumes {
    float sound = 1.0f;
    float music = 1.0f;
};

// Falls back to full volume, 1 and 1, when there is no profile manager or no active profile.
ProfileVolumes ActiveProfileVolumes() {
    ProfileManager* manager = ProfileManager::InstalledInstance();
    const PlayerProfile* profile = manager != nullptr ? manager->GetActiveProfile<PlayerProfile>() : nullptr;
    if (profile == nullptr) return {};
    return {ClampedVolume(profile->SoundVolume()), ClampedVolume(profile->MusicVolume())};
}

// Volume per second of a fade.
constexpr float kFadeRate = AudioManager::kFadeStep / AudioManager::kFadeStepSeconds;

}  // namespace

void AudioManager::Init() {
    const ProfileVolumes volumes = ActiveProfileVolumes();
    _profileSoundVolume = volumes.sound;
    _profileMusicVolume = volumes.music;
    _volumesBySounds.clear();
    _audioSources.clear();
    // The guards here and on _listening let Init run again without a second music source or a
    // second registration.
    if (!_musicAudioSource) {
        Engine::AudioSource& music = GetGameObject().AddComponent<Engine::AudioSource>();
        music.SetLoop(true);
        music.SetIgnoreListenerPause(true);
        music.SetSpatial(false);
        _musicAudioSource = &music;
    }
    IAudioDataPlayer::SetCurrent(this);
    if (!_listening) {
        // Without an event manager _listening stays false, so a later Init tries again.
        if (EventManager* hub = EventManager::Instance()) {
            hub->AddEventListener<SceneSwitcherEvent>(this, &AudioManager::OnSceneSwitcherEvent);
            _listening = true;
        }
    }
}

void AudioManager::OnDestroy() {
    // Read before the base class's teardown, so that the answer describes the state before it. A
    // manager that is not the installed one leaves the shared player and the event listener alone.
    const bool installed = InstalledInstance() == this;
    ApplicationSingleton<AudioManager>::OnDestroy();
    if (!installed) return;
    // Another player may have been installed since; only this manager's own entry is cleared.
    if (&IAudioDataPlayer::Current() == this) IAudioDataPlayer::SetCurrent(nullptr);
    if (_listening) {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<SceneSwitcherEvent>(this, &AudioManager::OnSceneSwitcherEvent);
        }
        _listening = false;
    }
}

void AudioManager::OnSceneSwitcherEvent(const SceneSwitcherEvent& switcherEvent) {
    const SceneSwitcherEventType type = switcherEvent.EventSubtype();
    if (type == SceneSwitcherEventType::SceneSwitchingStarted ||
        type == SceneSwitcherEventType::SceneSwitchingComplete) {
        StopAllSounds();
    }
}

// Linear search by address. The pointer leads into _volumesBySounds, so it must not be kept across
// a call that adds or erases records.
AudioManager::PlayedSource* AudioManager::Record(const Engine::AudioSource* source) {
    if (source == nullptr) return nullptr;
    for (PlayedSource& played : _volumesBySounds) {
        if (played.source.Get() == source) return &played;
    }
    return nullptr;
}

const AudioManager::PlayedSource* AudioManager::Record(const Engine::AudioSource* source) const {
    return const_cast<AudioManager*>(this)->Record(source);
}

float AudioManager::RecordedVolumeOf(const Engine::AudioSource* source) const {
    const PlayedSource* played = Record(source);
    // Recorded volumes lie in [0, 1], so -1 cannot be mistaken for a silent sound.
    return played != nullptr ? played->ownVolume : -1.0f;
}

std::uint32_t AudioManager::PlaySerialOf(const Engine::AudioSource* source) const {
    const PlayedSource* played = Record(source);
    // PlaySound raises the counter before using it, so the first sound gets 1 and 0 stays free for
    // "no sound started".
    return played != nullptr ? played->serial : 0;
}

Engine::AudioSource& AudioManager::NewSource(AudioComponent* component) {
    Engine::GameObject& owner = component != nullptr ? component->GetGameObject() : GetGameObject();
    Engine::AudioSource& source = owner.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatial(component != nullptr);
    source.SetIgnoreListenerPause(component == nullptr);
    source.Stop();
    if (component != nullptr) {
        component->AudioSources().emplace_back(&source);
    } else {
        _audioSources.emplace_back(&source);
    }
    // Records of destroyed sources are dropped whenever one is added, which keeps the list from
    // growing with dead entries.
    std::erase_if(_volumesBySounds, [](const PlayedSource& played) { return !played.source; });
    _volumesBySounds.push_back(PlayedSource{Engine::Ref<Engine::AudioSource>(&source), 1.0f, 0});
    return source;
}

Engine::AudioSource* AudioManager::PlaySound(AudioComponent* component, const AudioData& audioData) {
    Engine::AudioClip* clip = audioData.Sound();
    if (clip == nullptr) return nullptr;
    const std::vector<Engine::Ref<Engine::AudioSource>>& pool =
        component != nullptr ? component->AudioSources() : _audioSources;
    Engine::AudioSource* source = nullptr;
    for (const Engine::Ref<Engine::AudioSource>& candidate : pool) {
        // An empty Ref is a source that has been destroyed; the pool keeps such entries, so each
        // one is tested first.
        if (candidate && candidate->Enabled() && !candidate->IsPlaying()) {
            source = candidate.Get();
            break;
        }
    }
    if (source == nullptr) source = &NewSource(component);
    PlayedSource* played = Record(source);
    // StopSound erases the record but leaves the source in its pool, so a reused source may need a
    // new record.
    if (played == nullptr) {
        std::erase_if(_volumesBySounds, [](const PlayedSource& entry) { return !entry.source; });
        _volumesBySounds.push_back(PlayedSource{Engine::Ref<Engine::AudioSource>(source), 1.0f, 0});
        // Taken after the push, which may move the records in memory.
        played = &_volumesBySounds.back();
    }
    // Kept without the player's factor so it can be rescaled: 0.8 at a sound volume of 0.5 plays
    // at 0.4, and raising the sound volume to 1 brings it back to 0.8.
    played->ownVolume = ClampedVolume(audioData.Volume());
    played->serial = ++_lastSerial;
    source->SetClip(clip);
    source->SetVolume(played->ownVolume * _profileSoundVolume);
    source->SetLoop(audioData.Loop());
    // A reused source may still be muted from its previous sound.
    source->SetMute(false);
    source->Play();
    return source;
}

void AudioManager::StopSound(Engine::AudioSource* source) {
    if (source == nullptr) return;
    source->Stop();
    source->SetClip(nullptr);
    std::erase_if(_volumesBySounds,
                  [source](const PlayedSource& played) { return !played.source || played.source.Get() == source; });
}

void AudioManager::SetSoundVolume(float volume) {
    _profileSoundVolume = ClampedVolume(volume);
    // Must come before the loop, which dereferences every record's source.
    std::erase_if(_volumesBySounds, [](const PlayedSource& played) { return !played.source; });
    for (const PlayedSource& played : _volumesBySounds) {
        played.source->SetVolume(played.ownVolume * _profileSoundVolume);
    }
}

// _musicVolume is stored as it was passed, so it is clamped here: a track at 1.5 with a player
// volume of 0.5 plays at 0.5.
float AudioManager::MusicTarget() const { return ClampedVolume(_musicVolume) * _profileMusicVolume; }

void AudioManager::SetMusicVolume(float volume) {
    _profileMusicVolume = ClampedVolume(volume);
    if (_musicAudioSource) _musicAudioSource->SetVolume(MusicTarget());
}

void AudioManager::PlayMusic(Engine::AudioClip* music, MusicSwitchType type, float volume) {
    Engine::AudioSource* source = _musicAudioSource.Get();
    if (_switchRoutine.IsRunning()) {
        // The clip is already on its way, so the running switch goes on with its own type and
        // volume.
        if (_switchingTo.Get() == music) return;
        // The source keeps the volume the dropped switch had reached, so a new fade out starts
        // from there without a jump.
        StopRoutine(_switchRoutine);
    } else if (source != nullptr && music != nullptr && source->Clip() == music) {
        // A clip that is neither playing nor paused falls through and is started anew by the
        // switch below.
        if (source->IsPlaying()) return;
        if (source->IsPaused()) {
            _musicVolume = volume;
            // PauseMusic may have cut a fade short, so the volume is set again before the track
            // goes on.
            source->SetVolume(MusicTarget());
            source->UnPause();
            return;
        }
    }
    _switchingTo = music;
    _switchRoutine = StartRoutine(SwitchMusic(Engine::Ref<Engine::AudioClip>(music), type, volume));
}

// The clip is held as a Ref and read only after the fade out; if it is empty by then, the music
// stops as for a null clip.
Engine::Routine AudioManager::SwitchMusic(Engine::Ref<Engine::AudioClip> music, MusicSwitchType type, float volume) {
    // Only a track that is heard is faded out; a stopped or held one is replaced at once.
    if (type == MusicSwitchType::Fade) {
        while (_musicAudioSource && _musicAudioSource->IsPlaying() && _musicAudioSource->Volume() > 0.0f) {
            co_await Engine::WaitForNextFrame{};
            // The source may be destroyed while the routine waits, so it is checked again after
            // every wait.
            if (!_musicAudioSource) co_return;
            // kFadeRate is 0.02 / 0.02, one unit of volume per second: a 0.016 s frame takes 0.6
            // to 0.584.
            const float lowered = _musicAudioSource->Volume() - kFadeRate * Engine::Time::UnscaledDeltaTime();
            _musicAudioSource->SetVolume(std::max(0.0f, lowered));
        }
    }
    Engine::AudioSource* source = _musicAudioSource.Get();
    if (source == nullptr) co_return;
    // Changed only after the fade out, so MusicTarget describes the old track until then.
    _musicVolume = volume;
    source->SetClip(music.Get());
    if (!music) {
        source->Stop();
        co_return;
    }
    source->SetLoop(true);
    source->Play();
    if (type != MusicSwitchType::Fade) {
        source->SetVolume(MusicTarget());
        co_return;
    }
    source->SetVolume(0.0f);
    while (_musicAudioSource) {
        co_await Engine::WaitForNextFrame{};
        if (!_musicAudioSource) co_return;
        // Read anew each frame, so a SetMusicVolume call during the fade moves the level it ends
        // at.
        const float target = MusicTarget();
        const float raised = _musicAudioSource->Volume() + kFadeRate * Engine::Time::UnscaledDeltaTime();
        // The last step lands exactly on the target: 0.595 + 0.016 would overshoot 0.6, so 0.6 is
        // set.
        if (raised >= target) {
            _musicAudioSource->SetVolume(target);
            co_return;
        }
        _musicAudioSource->SetVolume(raised);
    }
}

void AudioManager::PauseMusic() {
    // A switch left running would go on changing the volume and could start the new track after
    // the pause.
    if (_switchRoutine.IsRunning()) StopRoutine(_switchRoutine);
    if (_musicAudioSource) _musicAudioSource->Pause();
}

void AudioManager::StopAllSounds() {
    for (const Engine::Ref<Engine::AudioSource>& source : _audioSources) {
        // StopSound edits the records but not _audioSources, so the loop may call it while
        // iterating. The sources stay in the pool for reuse.
        if (source) StopSound(source.Get());
    }
}

Engine::AudioSource* AudioManager::Play(const AudioData& audioData, AudioComponent& component) {
    // The component is a reference, so sounds from level objects never land in the manager's own
    // pool.
    return PlaySound(&component, audioData);
}

void AudioManager::Stop(Engine::AudioSource& source) { StopSound(&source); }

}  // namespace Tessel
