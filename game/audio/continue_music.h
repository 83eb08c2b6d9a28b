// ContinueMusic: a scene piece (a button's target) that has the scene's music play again.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

class ContinueMusic : public Engine::Behaviour {
    VELORA_CLASS(ContinueMusic, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ContinueMusic>& /*f*/) {}
    static void DeclareMethods(Engine::Methods<ContinueMusic>& m) {
        m.Add("MusicContinue", &ContinueMusic::MusicContinue);
    }

    // Asks the scene's SceneMusic (the first of the loaded scenes, CustomSceneMusic included) to play its track:
    // a paused track goes on, a stopped or different one starts. Nothing when the scenes hold none.
    void MusicContinue();
};

}  // namespace Velora
