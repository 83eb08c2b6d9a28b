// ButtonClickSound: playing the click.
#include "game/audio/button_click_sound.h"

#include "engine/log/log.h"
#include "framework/audio/audio_manager.h"

namespace Velora {

// Turns a pointer click into either an error entry or one PlaySound call.
VELORA_REGISTER_CLASS(ButtonClickSound)

void ButtonClickSound::OnPointerClick(Engine::PointerEventData& /*data*/) {
    if (_audioData.Sound() == nullptr) {
        Engine::Log::Error(kMissingDataText, this);
        return;
    }
    // Without a manager instance the click is dropped silently, unlike a missing sound.
    if (Tessel::AudioManager* manager = Tessel::AudioManager::Instance()) manager->PlaySound(nullptr, _audioData);
}

}  // namespace Velora
