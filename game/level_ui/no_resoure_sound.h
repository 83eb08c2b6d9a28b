// NoResoureSound: the sound for missing resources, played at most once per short burst of refusals.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/routine/routine.h"
#include "framework/levelobject/audio_data.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

class NoResourceEvent;

// Beside the context menu. Listens for NoResourceEvent (any type) from creation to destruction: an event that
// arrives while no burst is running plays `_noResourceSound` unattached and holds further ones off for 0.2 s of
// real time, so a refusal lacking three kinds plays it once. Destruction stops a sound it started.
class NoResoureSound : public Engine::Behaviour {
    VELORA_CLASS(NoResoureSound, Engine::Behaviour)

public:
    static constexpr float kLockSeconds = 0.2f;

    static void DeclareFields(Engine::Fields<NoResoureSound>& f) {
        f.Add("_noResourceSound", &NoResoureSound::_noResourceSound);
    }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsPlaying() const { return isPlaying; }
    [[nodiscard]] const UiSoundHandle& NoResourceAudioSource() const { return _noResourceAudioSource; }

    Tessel::AudioData _noResourceSound;

private:
    void OnNoResourceEvent(const NoResourceEvent& noResourceEvent);
    Engine::Routine PlayOnce();

    UiSoundHandle _noResourceAudioSource;
    bool isPlaying = false;
};

}  // namespace Velora
