// ScreenUiCameraBridge: the default camera view of the UI, from the screen size alone.
#include "engine/ui/ui_camera_bridge.h"

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace Engine {

// Both View methods build a fresh UiCameraView on each call, so changes of screen size or camera
// show up at the next call. The camera version falls back to the screen version when it finds no
// camera.
UiCameraView ScreenUiCameraBridge::View(const Component* /*camera*/) const {
    UiCameraView view;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    view.pixelViewport = {0, 0, width, height};
    view.worldCenter = {0, 0};
    // A screen 1000 pixels high gives 2 * 5 / 1000 = 0.01 units per pixel. Height 0 gives 1, which
    // also keeps WorldToScreen from dividing by zero.
    view.unitsPerPixel = height > 0 ? 2.0f * kOrthographicHalfHeight / height : 1.0f;
    return view;
}

UiCameraView CameraUiBridge::View(const Component* camera) const {
    // The cast yields null both for a null camera and for a component of another class, so both
    // cases use Camera::Main().
    const auto* named = dynamic_cast<const Camera*>(camera);
    const Camera* used = named != nullptr ? named : Camera::Main();
    if (used == nullptr) return ScreenUiCameraBridge().View(nullptr);
    UiCameraView view;
    view.pixelViewport = used->PixelRect();
    const Vec3 position = used->GetGameObject().GetTransform().Position();
    view.worldCenter = {position.x, position.y};
    view.cameraZ = position.z;
    view.unitsPerPixel =
        view.pixelViewport.height > 0 ? 2.0f * used->OrthographicSize() / view.pixelViewport.height : 1.0f;
    return view;
}

}  // namespace Engine
