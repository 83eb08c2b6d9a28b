// LevelObjectPublicSetter: lets authored actions set the state of its own level object by name.
#pragma once

#include <string>

#include "engine/object/behaviour.h"

namespace Velora {

// SetState(name) (declared for action lists) sets the state of the level object on its own scene object; without
// one it logs "LevelObject is null".
class LevelObjectPublicSetter : public Engine::Behaviour {
    VELORA_CLASS(LevelObjectPublicSetter, Engine::Behaviour)

public:
    static void DeclareMethods(Engine::Methods<LevelObjectPublicSetter>& m) {
        m.Add("SetState", &LevelObjectPublicSetter::SetState);
    }

    void SetState(const std::string& stateName);
};

}  // namespace Velora
