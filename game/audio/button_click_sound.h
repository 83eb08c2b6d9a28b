// ButtonClickSound: the click a button makes, played in the audio manager's own pool.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/ui/event_handlers.h"
#include "framework/levelobject/audio_data.h"

namespace Velora {

// On a pointer click on its object, plays `_audioData` (an inline record: `_sound`, `_volume`) through the audio
// manager at the player's sound volume. A record without a sound is an authoring error: "audioData is null" goes
// to the error log and nothing plays.
class ButtonClickSound : public Engine::Behaviour, public Engine::IPointerClickHandler {
    VELORA_CLASS(ButtonClickSound, Engine::Behaviour)

public:
    static constexpr const char* kMissingDataText = "audioData is null";

    static void DeclareFields(Engine::Fields<ButtonClickSound>& f) {
        f.Add("_audioData", &ButtonClickSound::_audioData);
    }

    void OnPointerClick(Engine::PointerEventData& data) override;

    [[nodiscard]] Tessel::AudioData& AudioData() { return _audioData; }

private:
    Tessel::AudioData _audioData;
};

}  // namespace Velora
