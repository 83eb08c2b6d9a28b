// AudioManager: the run-wide player of the one music track and of every sound effect, at the player's volumes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/audio/music_switch_type.h"
#include "framework/core/application_singleton.h"
#include "framework/levelobject/i_audio_data_player.h"

namespace Tessel {

class AudioComponent;
class AudioData;
class SceneSwitcherEvent;

// An application singleton (it survives scene changes) and, while it lives, the installed IAudioDataPlayer, so
// that level objects' sounds play through PlaySound with their component's pool.
//
// Volumes: every sound plays at its own volume × the player's sound volume, the music at the track's volume ×
// the player's music volume. Both player volumes are read from the active profile when the manager is
// installed (1 without a profile manager or profile) and changed by SetSoundVolume / SetMusicVolume; every
// volume is held to [0, 1].
//
// Pools: a component's pool is its AudioSources list; the manager's own pool (interface and click sounds) lives
// on the manager's object. A sound takes the first source of its pool that is enabled and not playing, else a
// new one: on the component's object a positional source (it is heard where the object is), on the manager's a
// centred one that plays through the listener pause. The music source is centred too, loops and plays through
// the listener pause. (Sounds that belong to no place are centred: a positional source on the manager, which
// stays where it was made, would fade out as the camera moves away from it.)
//
// Music switches run on real time, so a switch made while a level is paused (time scale 0) still ends. A fade
// lowers the playing track's volume by kFadeStep every kFadeStepSeconds down to 0, then starts the new track at 0
// and raises it at the same rate to its volume: a track at 0.6 takes about 0.6 s out and 0.6 s in.
//
// Every scene change (SceneSwitcherEvent SceneSwitchingStarted and SceneSwitchingComplete) stops the manager's
// own pool; component pools and the music are left alone.
class AudioManager final : public ApplicationSingleton<AudioManager>, public IAudioDataPlayer {
    VELORA_CLASS(AudioManager, ApplicationSingleton<AudioManager>)

public:
    static constexpr float kFadeStep = 0.02f;
    static constexpr float kFadeStepSeconds = 0.02f;

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager() override = default;

    // Reads the player's volumes, makes the music source, installs the manager as the audio-data player and
    // starts listening for scene switches.
    void Init() override;
    void OnDestroy() override;

    // Plays `audioData` on a free source of `component`'s pool, or of the manager's own pool when `component` is
    // null; returns that source. Null when the record has no clip (no source is taken then). The source starts
    // unmuted, at the record's volume × the sound volume, looping as the record says.
    Engine::AudioSource* PlaySound(AudioComponent* component, const AudioData& audioData);
    // Stops `source`, clears its clip and forgets its volume; nothing for null.
    void StopSound(Engine::AudioSource* source);
    // Stores the player's sound volume and applies it to every source the manager plays on.
    void SetSoundVolume(float volume);
    // Stores the player's music volume; the music source plays at the track's volume × it at once.
    void SetMusicVolume(float volume);
    // Starts `music` at `volume` the way `type` says, unless that clip is already playing (or being switched to);
    // a different volume alone changes nothing. A paused track of the same clip goes on where it was held.
    // A null clip fades the music out (or stops it at once) and leaves the music source empty.
    void PlayMusic(Engine::AudioClip* music, MusicSwitchType type, float volume);
    // Holds the music where it is (a switch in progress is dropped).
    void PauseMusic();
    // Stops every source of the manager's own pool; component pools are not touched.
    void StopAllSounds();

    [[nodiscard]] float ProfileSoundVolume() const { return _profileSoundVolume; }
    [[nodiscard]] float ProfileMusicVolume() const { return _profileMusicVolume; }
    // The volume of the current track as passed to PlayMusic.
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }
    [[nodiscard]] Engine::AudioSource* MusicAudioSource() const { return _musicAudioSource.Get(); }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::AudioSource>>& AudioSources() const { return _audioSources; }
    [[nodiscard]] bool IsSwitchingMusic() const { return _switchRoutine.IsRunning(); }
    // The own volume recorded for a source the manager played on (1 for a fresh one); -1 when it knows none.
    [[nodiscard]] float RecordedVolumeOf(const Engine::AudioSource* source) const;
    // The serial of the sound last started on `source` (0 when the manager knows none, e.g. after StopSound): serials
    // are never given twice, so a holder of a source can tell whether it still plays the sound it was given.
    [[nodiscard]] std::uint32_t PlaySerialOf(const Engine::AudioSource* source) const;

    // IAudioDataPlayer: level objects' sounds, in their own pools.
    Engine::AudioSource* Play(const AudioData& audioData, AudioComponent& component) override;
    void Stop(Engine::AudioSource& source) override;

private:
    struct PlayedSource {
        Engine::Ref<Engine::AudioSource> source;
        float ownVolume = 1.0f;
        std::uint32_t serial = 0;
    };

    void OnSceneSwitcherEvent(const SceneSwitcherEvent& switcherEvent);
    Engine::Routine SwitchMusic(Engine::Ref<Engine::AudioClip> music, MusicSwitchType type, float volume);
    [[nodiscard]] float MusicTarget() const;
    [[nodiscard]] PlayedSource* Record(const Engine::AudioSource* source);
    [[nodiscard]] const PlayedSource* Record(const Engine::AudioSource* source) const;
    Engine::AudioSource& NewSource(AudioComponent* component);

    std::vector<PlayedSource> _volumesBySounds;
    std::vector<Engine::Ref<Engine::AudioSource>> _audioSources;
    Engine::Ref<Engine::AudioSource> _musicAudioSource;
    float _musicVolume = 1.0f;
    float _profileMusicVolume = 1.0f;
    float _profileSoundVolume = 1.0f;
    Engine::RoutineHandle _switchRoutine;
    Engine::Ref<Engine::AudioClip> _switchingTo;
    bool _listening = false;
    // Serials of started sounds count up for the whole run, so none is ever given twice.
    std::uint32_t _lastSerial = 0;
};

}  // namespace Tessel
