// PauseMusic: a scene piece (a button's target) that holds the music where it is.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

class PauseMusic : public Engine::Behaviour {
    VELORA_CLASS(PauseMusic, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<PauseMusic>& /*f*/) {}
    static void DeclareMethods(Engine::Methods<PauseMusic>& m) { m.Add("MusicPause", &PauseMusic::MusicPause); }

    // Pauses the audio manager's music.
    void MusicPause();
};

}  // namespace Velora
