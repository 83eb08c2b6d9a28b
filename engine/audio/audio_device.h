// AudioDevice: opens the sound device for an AudioSystem, falling back to the null backend.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace Engine {

class AudioDevice {
public:
    AudioDevice() = delete;

    // Headless runs (Application::IsHeadless) get the null backend without trying a device. Otherwise the
    // SDL_mixer device is opened; when that fails (no sound card, no driver) a warning is logged and the
    // null backend is returned, so the game runs silent but unchanged.
    [[nodiscard]] static std::unique_ptr<AudioBackend> Open();
};

}  // namespace Engine
