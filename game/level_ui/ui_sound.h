// PlayUiSound: how interface pieces play their sounds unattached to any object.
#pragma once

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/object/ref.h"

namespace Tessel {
class AudioData;
}  // namespace Tessel

namespace Velora {

// A handle on one interface sound. The sound plays on a source of the audio manager's pool, which is handed to
// later sounds once it is silent: the handle names the sound, not the source, so once its sound has ended (or was
// stopped) it reads not playing and Stop / SetMute leave whatever the source plays now alone. A plain value;
// copies name the same sound. An empty handle (default, or for a sound that could not play) does nothing.
class UiSoundHandle {
public:
    UiSoundHandle() = default;
    UiSoundHandle(Engine::AudioSource* source, std::uint32_t serial) : _source(source), _serial(serial) {}

    [[nodiscard]] bool IsEmpty() const { return _serial == 0; }
    // Playing (or held by a pause), and the source still plays this sound.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsMuted() const;
    void Stop() const;
    // A muted sound keeps playing without being heard.
    void SetMute(bool mute) const;

    friend bool operator==(const UiSoundHandle&, const UiSoundHandle&) = default;

private:
    // The source while it still holds this handle's sound, else null.
    [[nodiscard]] Engine::AudioSource* OwnSource() const;

    Engine::Ref<Engine::AudioSource> _source;
    std::uint32_t _serial = 0;
};

// Plays `sound` once, centred, in the audio manager's own pool: at its own volume × the player's sound volume, also
// while the level holds its sounds paused (the interface speaks during the pause menu). A looping record plays once
// as well. An empty handle when there is no sound (null record or no clip) or no audio manager. Scene changes stop
// the manager's pool, so an interface sound ends with its scene. Main thread only.
UiSoundHandle PlayUiSound(const Tessel::AudioData* sound);

}  // namespace Velora
