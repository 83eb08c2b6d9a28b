// AudioData: one sound an audio component plays — the clip, its volume, and whether it loops or may be cut off.
#pragma once

#include "engine/asset/field.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/ref.h"

namespace Tessel {

// A plain record inside an audio component's records. It is identified by its place (address): the component keeps
// its records where they are while it runs, and callers of PlaySound / StopSound pass a record they keep.
class AudioData {
public:
    [[nodiscard]] Engine::AudioClip* Sound() const { return _sound.Get(); }
    void SetSound(Engine::AudioClip* sound) { _sound = sound; }
    // 0..1, multiplied by the player's sound volume.
    [[nodiscard]] float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    [[nodiscard]] bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Whether leaving the state cuts the sound off (looping sounds are always cut off).
    [[nodiscard]] bool Interruptable() const { return _interruptable; }
    void SetInterruptable(bool interruptable) { _interruptable = interruptable; }

    static void DeclareFields(Engine::Fields<AudioData>& f) {
        f.Add("_sound", &AudioData::_sound)
            .Add("_volume", &AudioData::_volume)
            .Add("_loop", &AudioData::_loop)
            .Add("_interruptable", &AudioData::_interruptable);
    }

private:
    Engine::Ref<Engine::AudioClip> _sound;
    float _volume = 1.0f;
    bool _loop = false;
    bool _interruptable = false;
};

}  // namespace Tessel
