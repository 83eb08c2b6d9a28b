// SceneMusic: handing the scene's track to the audio manager.
#include "framework/audio/scene_music.h"

#include "framework/audio/audio_manager.h"

namespace Tessel {

VELORA_REGISTER_CLASS(SceneMusic)

void SceneMusic::Start() { PlayMusic(); }

void SceneMusic::PlayMusic() {
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->PlayMusic(_musicClip.Get(), _musicSwitchType, _musicVolume);
    }
}

}  // namespace Tessel
