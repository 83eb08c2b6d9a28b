// SoundEnable: a scene piece that turns the global listener volume back up.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

// Whenever it becomes enabled, sets the engine's global listener volume to 1 (scenes that silence everything,
// such as a video or a comic strip, leave it low).
class SoundEnable : public Engine::Behaviour {
    VELORA_CLASS(SoundEnable, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SoundEnable>& /*f*/) {}

    void OnEnable() override;
};

}  // namespace Velora
