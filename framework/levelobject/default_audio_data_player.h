// DefaultAudioDataPlayer: the framework's player of audio components' sounds, on the engine's sound sources.
#pragma once

#include "framework/levelobject/i_audio_data_player.h"

namespace Tessel {

// Plays on a sound source of the component's AudioSources that is enabled and not playing, or on a new positional
// (spatial) source added to the object and to AudioSources. Volume: the data's volume × the active profile's sound
// volume held to [0, 1] (1 without a profile manager or an active profile); looping as the data says. Stopping
// stops the source and clears its clip.
class DefaultAudioDataPlayer final : public IAudioDataPlayer {
public:
    Engine::AudioSource* Play(const AudioData& audioData, AudioComponent& component) override;
    void Stop(Engine::AudioSource& source) override;

    // The player's sound volume as applied.
    [[nodiscard]] static float PlayerSoundVolume();
};

}  // namespace Tessel
