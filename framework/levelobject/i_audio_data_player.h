// IAudioDataPlayer: what audio components play their sounds through (the seam a game-wide audio manager takes over).
#pragma once

namespace Engine {
class AudioSource;
}

namespace Tessel {

class AudioComponent;
class AudioData;

// Audio components never touch sound sources' settings themselves: they ask the current player. The framework's
// DefaultAudioDataPlayer is used until a game-wide audio manager installs itself with SetCurrent (and removes
// itself with SetCurrent(nullptr) when it goes). Main thread only.
class IAudioDataPlayer {
public:
    virtual ~IAudioDataPlayer() = default;

    // Plays `audioData` on a sound source of `component`'s object and returns that source; null when nothing plays
    // (no clip, no audio). The component remembers the source to stop it later.
    virtual Engine::AudioSource* Play(const AudioData& audioData, AudioComponent& component) = 0;
    // Stops `source` and clears its sound.
    virtual void Stop(Engine::AudioSource& source) = 0;

    // The installed player, else the default one.
    [[nodiscard]] static IAudioDataPlayer& Current();
    // Installs `player` (not owned), or the default again with null. A player that is an engine object is held by
    // handle: once it is destroyed the default plays again; any other player must outlive its installation.
    static void SetCurrent(IAudioDataPlayer* player);

protected:
    IAudioDataPlayer() = default;
    IAudioDataPlayer(const IAudioDataPlayer&) = default;
    IAudioDataPlayer& operator=(const IAudioDataPlayer&) = default;
};

}  // namespace Tessel
