// AudioDevice: the SDL_mixer device or the null backend.
#include "engine/audio/audio_device.h"

#include <string>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"

namespace Engine {

// Picks the audio backend: the null one for a headless run, otherwise SDL_mixer, with the null one
// again as fallback. Each path returns an object, so a failed device shows up only in the log and
// in HasDevice.
std::unique_ptr<AudioBackend> AudioDevice::Open() {
    if (Application::IsHeadless()) return std::make_unique<NullAudioBackend>();
    std::string error;
    if (std::unique_ptr<SdlMixerAudioBackend> device = SdlMixerAudioBackend::Open(error)) {
        Log::Info("Audio: " + device->Description());
        return device;
    }
    Log::Warning("The sound device cannot be opened (" + error + "); the game runs without sound");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace Engine
