// SceneMusic: the music track a scene asks for when it starts.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/audio/music_switch_type.h"

namespace Tessel {

// When it starts, and on PlayMusic(), asks the audio manager for `_musicClip` at `_musicVolume`, switched as
// `_musicSwitchType` says; the manager does nothing when that track already plays, so scenes that share a track
// keep it going across the change.
class SceneMusic : public Engine::Behaviour {
    VELORA_CLASS(SceneMusic, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SceneMusic>& f) {
        f.Add("_musicClip", &SceneMusic::_musicClip)
            .Add("_musicVolume", &SceneMusic::_musicVolume)
            .Add("_musicSwitchType", &SceneMusic::_musicSwitchType);
    }
    static void DeclareMethods(Engine::Methods<SceneMusic>& m) { m.Add("PlayMusic", &SceneMusic::PlayMusic); }

    void Start() override;
    void PlayMusic();

    [[nodiscard]] Engine::AudioClip* MusicClip() const { return _musicClip.Get(); }
    void SetMusicClip(Engine::AudioClip* clip) { _musicClip = clip; }
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume) { _musicVolume = volume; }
    [[nodiscard]] MusicSwitchType GetMusicSwitchType() const { return _musicSwitchType; }
    void SetMusicSwitchType(MusicSwitchType type) { _musicSwitchType = type; }

private:
    Engine::Ref<Engine::AudioClip> _musicClip;
    float _musicVolume = 1.0f;
    MusicSwitchType _musicSwitchType = MusicSwitchType::Immediate;
};

}  // namespace Tessel
