// CustomSceneMusic: scene music that starts a moment after the scene, unless a comic strip brings its own sound.
#pragma once

#include "engine/routine/routine.h"
#include "framework/audio/scene_music.h"

namespace Velora {

// When it starts it waits kStartDelaySeconds of real time (the scene's first frames are often long ones), then
// plays its track as SceneMusic does — unless the loaded scenes hold a comic-strip player, which plays its own
// sound. PlayMusic() on request plays at once.
class CustomSceneMusic : public Tessel::SceneMusic {
    VELORA_CLASS(CustomSceneMusic, Tessel::SceneMusic)

public:
    static constexpr float kStartDelaySeconds = 0.5f;
    // The registered class names of the comic-strip player; a component of any of them (or of a class derived
    // from one) keeps the scene's music from starting.
    static constexpr const char* kComicsClassNames[] = {"ComicsWindow", "Comics"};

    static void DeclareFields(Engine::Fields<CustomSceneMusic>& /*f*/) {}

    void Start() override;

    // Whether a comic-strip player is in the loaded scenes (active or not).
    [[nodiscard]] static bool SceneHoldsComics();

private:
    Engine::Routine PlayAfterDelay();
};

}  // namespace Velora
