// PauseMusic: pausing the manager's music.
#include "game/audio/pause_music.h"

#include "framework/audio/audio_manager.h"

namespace Velora {

VELORA_REGISTER_CLASS(PauseMusic)

void PauseMusic::MusicPause() {
    if (Tessel::AudioManager* manager = Tessel::AudioManager::Instance()) manager->PauseMusic();
}

}  // namespace Velora
