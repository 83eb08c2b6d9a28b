// SoundEnable: the listener volume on enable.
#include "game/audio/sound_enable.h"

#include "engine/audio/audio_listener.h"

namespace Velora {

VELORA_REGISTER_CLASS(SoundEnable)

void SoundEnable::OnEnable() { Engine::AudioListener::SetVolume(1.0f); }

}  // namespace Velora
