// PlayUiSound: how interface pieces play their sounds unattached to any object.
#pragma once

#include "engine/audio/audio_handle.h"

namespace Tessel {
class AudioData;
}  // namespace Tessel

namespace Velora {

// Plays `sound` once, unattached and centred, at its own volume, also while the level holds its sounds paused (the
// interface speaks during the pause menu); the handle can stop it. A looping record plays once as well.
// An empty handle when there is no sound (null record or no clip) or no audio system. Main thread only.
Engine::AudioHandle PlayUiSound(const Tessel::AudioData* sound);

}  // namespace Velora
