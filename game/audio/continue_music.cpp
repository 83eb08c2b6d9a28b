// ContinueMusic: finding the scene's music and asking it to play.
#include "game/audio/continue_music.h"

#include "engine/object/find.h"
#include "framework/audio/scene_music.h"

namespace Velora {

VELORA_REGISTER_CLASS(ContinueMusic)

void ContinueMusic::MusicContinue() {
    if (Tessel::SceneMusic* music = Engine::FindObjectOfType<Tessel::SceneMusic>()) music->PlayMusic();
}

}  // namespace Velora
