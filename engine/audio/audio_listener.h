// AudioListener: the global side of audio — pause, volume, and where the listener hears from.
#pragma once

#include "engine/audio/spatial_mix.h"
#include "engine/math/vector.h"

namespace Engine {

// Class-wide access to the current AudioSystem's listener. Without an audio system the setters do
// nothing and the getters give the defaults (not paused, volume 1, an unbounded view).
class AudioListener {
public:
    AudioListener() = delete;

    // Pauses or resumes every sound except those that ignore the listener pause (music, the sound
    // manager's pool). Held sounds keep their place and still read playing.
    static void SetPause(bool paused);
    [[nodiscard]] static bool IsPaused();

    // The global volume, 0..1, multiplied into every sound.
    static void SetVolume(float volume);
    [[nodiscard]] static float Volume();

    // Where the listener is (the main camera provides it each frame), in world units.
    static void SetPosition(Vec2 position);
    [[nodiscard]] static Vec2 Position();
    // The rectangle of half-size `halfSize` around the listener in which spatial sounds play at their set
    // volume, and the margin beyond it over which they fade out (see SpatialMix).
    static void SetView(Vec2 halfSize, float fallOff);
    // Every spatial sound is in view again (the default).
    static void ClearView();
    [[nodiscard]] static ListenerView View();
};

}  // namespace Engine
