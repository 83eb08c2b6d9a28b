#include "game/level_ui/ui_sound.h"

#include "engine/audio/audio.h"
#include "framework/levelobject/audio_data.h"

namespace Velora {

Engine::AudioHandle PlayUiSound(const Tessel::AudioData* sound) {
    if (sound == nullptr || sound->Sound() == nullptr) return {};
    Engine::OneShotSettings settings;
    settings.volume = sound->Volume();
    settings.ignoreListenerPause = true;
    return Engine::Audio::PlayOneShot(sound->Sound(), settings);
}

}  // namespace Velora
