// FindLevelCamera: the main camera, found by search order while the scene comes up.
#include "framework/level/level_camera.h"

#include "engine/object/find.h"
#include "engine/object/game_object.h"

namespace Tessel {

Engine::Camera* FindLevelCamera() {
    if (Engine::Camera* main = Engine::Camera::Main()) return main;
    for (Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>()) {
        if (camera->Enabled() && camera->GetGameObject().CompareTag(Engine::Camera::kMainCameraTag)) return camera;
    }
    return nullptr;
}

}  // namespace Tessel
