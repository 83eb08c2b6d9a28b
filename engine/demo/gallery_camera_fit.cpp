// GalleryCameraFit: the orthographic size that fits the authored rectangle into the viewport.
#include "engine/demo/gallery_camera_fit.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"

// Recomputes the camera's orthographic size on enable and in every LateUpdate, so a change of
// aspect or "_size" is picked up without any event.
VELORA_REGISTER_CLASS(Engine::GalleryCameraFit)

namespace Engine {

float GalleryCameraFit::FittingSize(Vec2 size, float aspect) {
    const float height = std::max(size.y, 0.0f) * 0.5f;
    if (!(aspect > 0.0f)) return height;
    // The larger need wins: 12.8 by 7.2 needs 3.6 for its height, but at aspect 1 its width needs
    // 6.4.
    return std::max(height, std::max(size.x, 0.0f) * 0.5f / aspect);
}

void GalleryCameraFit::Fit() {
    Camera* camera = GetGameObject().GetComponent<Camera>();
    if (camera == nullptr) return;
    const float size = FittingSize(_size, camera->Aspect());
    // An empty rectangle leaves the camera as it is.
    if (size > 0.0f && size != camera->OrthographicSize()) camera->SetOrthographicSize(size);
}

void GalleryCameraFit::OnEnable() { Fit(); }
void GalleryCameraFit::LateUpdate() { Fit(); }

}  // namespace Engine
