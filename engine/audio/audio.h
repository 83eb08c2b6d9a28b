// Audio: clips, sources on objects, one-shot handles, the listener, music fades, and the backends.
#pragma once

#include "engine/audio/audio_backend.h"            // AudioBackend, VoiceToken: the device interface
#include "engine/audio/audio_clip.h"               // AudioClip: a WAV/Ogg asset, length known without a device
#include "engine/audio/audio_device.h"             // AudioDevice::Open: SDL_mixer, or the null backend
#include "engine/audio/audio_file_info.h"          // AudioFileInfo: WAV and Ogg Vorbis header parsing
#include "engine/audio/audio_handle.h"             // AudioHandle: stop / mute an unattached sound
#include "engine/audio/audio_listener.h"           // AudioListener: global pause, volume, view
#include "engine/audio/audio_source.h"             // AudioSource: play, stop, pause, loop, mute, fades
#include "engine/audio/audio_system.h"             // AudioSystem: the frame system that runs it all
#include "engine/audio/null_audio_backend.h"       // NullAudioBackend: records what would play
#include "engine/audio/sdl_mixer_audio_backend.h"  // SdlMixerAudioBackend: the real device
#include "engine/audio/spatial_mix.h"              // SpatialMix, ListenerView: in view = set volume

namespace Engine {

// Class-wide calls on the current audio system.
class Audio {
public:
    Audio() = delete;

    // Plays `clip` once, unattached and centred; the handle can stop or mute it. An empty handle for a
    // null or silent clip, or when there is no audio system.
    static AudioHandle PlayOneShot(AudioClip* clip, float volume = 1.0f);
    static AudioHandle PlayOneShot(AudioClip* clip, const OneShotSettings& settings);
    // Stops every source and one-shot.
    static void StopAll();
    // Fades `from` out over `seconds` and stops it, while `to` (started at volume 0 unless it plays)
    // fades in to `toVolume` over the same time.
    static void CrossFade(AudioSource& from, AudioSource& to, float toVolume, float seconds);
};

}  // namespace Engine
