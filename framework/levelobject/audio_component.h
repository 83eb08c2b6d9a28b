// AudioComponent: the sounds a level object plays while it is in some states.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/ref.h"
#include "framework/levelobject/audio_component_state.h"
#include "framework/levelobject/audio_component_state_type.h"
#include "framework/levelobject/audio_data.h"
#include "framework/levelobject/base_component.h"

namespace Tessel {

// At the end of an activation's frame every sound of the current record that is not already active is played
// through the current IAudioDataPlayer. Leaving the record stops the active sounds that are interruptable or
// looping and forgets all (the others play to their end). A sound is active while the source it was given still
// plays its clip, so a finished one-shot can be played again.
//
// AudioSources starts as the sound sources of the object at creation; the player may add to it. When the component
// is destroyed every source of AudioSources is stopped and the list emptied.
class AudioComponent : public BaseComponent<AudioComponentState, AudioComponentStateType> {
    VELORA_CLASS(AudioComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<AudioComponent>& f) { DeclareComponentFields(f); }

    [[nodiscard]] std::vector<Engine::Ref<Engine::AudioSource>>& AudioSources() { return _audioSources; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::AudioSource>>& AudioSources() const { return _audioSources; }

    // Plays one sound outside the state logic (nothing when it is already active). `audioData` is identified by
    // its address: pass a record that stays where it is (one of this component's, or the caller's own field).
    void PlaySound(const AudioData& audioData);
    // Stops one sound when it is active.
    void StopSound(const AudioData& audioData);
    [[nodiscard]] bool IsSoundActive(const AudioData& audioData) const;
    // The source an active sound plays on, or null.
    [[nodiscard]] Engine::AudioSource* ActiveSourceOf(const AudioData& audioData) const;

    void Awake() override;
    void OnDestroy() override;

protected:
    void ActivateCurrentState() override {}
    void OnActivationComplete() override;
    void DeactivateCurrentState() override;

private:
    struct ActiveSound {
        // Never read through: only compared (the record may be gone by the time the sound is forgotten).
        const AudioData* audioData = nullptr;
        Engine::Ref<Engine::AudioSource> source;
        Engine::Ref<Engine::AudioClip> clip;
        bool stopOnLeave = false;
    };

    [[nodiscard]] const ActiveSound* Find(const AudioData& audioData) const;
    [[nodiscard]] static bool IsPlaying(const ActiveSound& sound);

    std::vector<Engine::Ref<Engine::AudioSource>> _audioSources;
    std::vector<ActiveSound> _activeSounds;
};

}  // namespace Tessel
