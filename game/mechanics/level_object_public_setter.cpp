// LevelObjectPublicSetter: forwarding the state name to the own level object.
#include "game/mechanics/level_object_public_setter.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "framework/levelobject/level_object.h"

namespace Velora {

VELORA_REGISTER_CLASS(LevelObjectPublicSetter)

void LevelObjectPublicSetter::SetState(const std::string& stateName) {
    Tessel::LevelObject* levelObject = GetGameObject().GetComponent<Tessel::LevelObject>();
    if (levelObject == nullptr) {
        Engine::Log::Error("LevelObject is null", this);
        return;
    }
    levelObject->SetState(stateName);
}

}  // namespace Velora
