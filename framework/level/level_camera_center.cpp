// LevelCameraCenter: the horizontal camera placement.
#include "framework/level/level_camera_center.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "framework/level/level_camera.h"

namespace Tessel {

// Slides the main camera along x to show more of one side when the screen cuts off part of a 16:9
// view.
VELORA_REGISTER_CLASS(LevelCameraCenter)

void LevelCameraCenter::Awake() { Apply(); }

void LevelCameraCenter::SetCameraOffset(float offset) {
    _cameraOffset = offset;
    Apply();
}

void LevelCameraCenter::Apply() const {
    Engine::Camera* camera = FindLevelCamera();
    if (camera == nullptr) return;
    const float h = camera->OrthographicSize();
    // With h = 5 and a 4:3 aspect this is 17.78 − 13.33 = 4.44, so an offset of 1 puts x at 2.22.
    const float hiddenWidth = 2.0f * h * 16.0f / 9.0f - 2.0f * h * camera->Aspect();
    Engine::Transform& transform = camera->GetGameObject().GetTransform();
    Engine::Vec3 position = transform.Position();
    position.x = _cameraOffset * hiddenWidth / 2.0f;
    transform.SetPosition(position);
}

}  // namespace Tessel
