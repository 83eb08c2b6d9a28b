// Fireworks: the win window's firework effect and its sound.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/levelobject/audio_data.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

// When created, the first child (the firework, a particle emitter) is moved under the level's object (keeping
// its place) and hidden, so that it plays in the level rather than inside the window. Show waits
// kShowDelaySeconds of game time, plays `_fireworksSound` and shows the firework. Destroying the Fireworks stops
// the sound and the wait, and takes the firework with it.
class Fireworks : public Engine::Behaviour {
    VELORA_CLASS(Fireworks, Engine::Behaviour)

public:
    static constexpr float kShowDelaySeconds = 0.1f;

    static void DeclareFields(Engine::Fields<Fireworks>& f) { f.Add("_fireworksSound", &Fireworks::_fireworksSound); }
    static void DeclareMethods(Engine::Methods<Fireworks>& m) { m.Add("Show", &Fireworks::Show); }

    void Awake() override;
    void OnDestroy() override;

    void Show();

    [[nodiscard]] Engine::GameObject* Firework() const { return _firework.Get(); }
    [[nodiscard]] UiSoundHandle FireworksAudioSource() const { return _fireworksAudioSource; }
    Tessel::AudioData& FireworksSound() { return _fireworksSound; }

private:
    Engine::Routine ShowAfterDelay();

    Tessel::AudioData _fireworksSound;
    UiSoundHandle _fireworksAudioSource;
    Engine::RoutineHandle _coroutine;
    Engine::Ref<Engine::GameObject> _firework;
};

}  // namespace Velora
