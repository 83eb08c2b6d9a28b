// FixCamera: the camera-space set-up of a canvas.
#include "game/menu/fix_camera.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Velora {

// Switches the canvas to camera-space rendering once, at creation. It takes the camera that is the
// main one at that moment, so this component does not follow a later change of main camera.
VELORA_REGISTER_CLASS(FixCamera)

void FixCamera::Awake() {
    Engine::Canvas* canvas = GetGameObject().GetComponent<Engine::Canvas>();
    if (canvas == nullptr) return;
    canvas->SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetCamera(Engine::Camera::Main());
    canvas->SetSortingLayerName(kSortingLayer);
    canvas->SetSortingOrder(kSortingOrder);
}

}  // namespace Velora
