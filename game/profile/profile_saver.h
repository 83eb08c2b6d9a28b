// ProfileSaver: a behaviour that authored interface events call to make a save point.
#pragma once

#include "engine/asset/class_registry.h"
#include "engine/asset/method.h"
#include "engine/object/behaviour.h"

namespace Velora {

class ProfileSaver : public Engine::Behaviour {
    VELORA_CLASS(ProfileSaver, Engine::Behaviour)

public:
    static void DeclareMethods(Engine::Methods<ProfileSaver>& m) { m.Add("SaveProfile", &ProfileSaver::SaveProfile); }

    // A save point: re-selects the active profile under its own name (writes it, reads it back, writes the
    // collection). Does nothing while no game profile is active.
    void SaveProfile();
};

}  // namespace Velora
