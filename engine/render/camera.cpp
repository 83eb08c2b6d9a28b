// Camera: the list of enabled cameras, viewports and conversions between screen, viewport and world.
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"

namespace Engine {

// Keeps the shared list of enabled cameras and maps points between world, viewport and target
// pixels. OnEnable and OnDisable maintain the list, from which the main camera and the drawing
// order are worked out on request. The conversions go through two rectangles computed anew on each
// call, WorldView and PixelRect, so changes to the camera or its target show at once. Screen and
// world points meet in viewport coordinates.
VELORA_REGISTER_CLASS(Camera)

namespace {
std::vector<Camera*>& List() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// The list holds raw pointers, so a camera destroyed while still enabled has to take itself out
// here.
Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
    // Unlisting first means a repeated OnEnable moves the camera to the end instead of listing it
    // twice.
    Unlist();
    List().push_back(this);
    _listed = true;
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
    if (!_listed) return;
    std::erase(List(), this);
    _listed = false;
}

Camera* Camera::Main() {
    for (Camera* camera : List()) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::AllCameras() { return List(); }

std::vector<Camera*> Camera::InDrawingOrder() {
    std::vector<Camera*> cameras = List();
    // Sorts a copy, which leaves the enable order intact for Main; the stable sort keeps that
    // order among equal depths.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->_targetTexture.Get() != nullptr;
        const bool tb = b->_targetTexture.Get() != nullptr;
        if (ta != tb) return ta;
        return a->_depth < b->_depth;
    });
    return cameras;
}

int Camera::TargetWidth() const {
    if (const RenderTexture* target = _targetTexture.Get()) return std::max(1, target->_width);
    return Screen::Width();
}

int Camera::TargetHeight() const {
    if (const RenderTexture* target = _targetTexture.Get()) return std::max(1, target->_height);
    return Screen::Height();
}

Rect Camera::PixelRect() const {
    // Clipping comes before scaling: on a target 1000 wide, x 0.5 with width 1 is cut to 0.5 and
    // covers pixels 500 to 1000.
    const Rect unit = _viewportRect.Intersect({0, 0, 1, 1});
    const auto w = static_cast<float>(TargetWidth());
    const auto h = static_cast<float>(TargetHeight());
    return {unit.x * w, unit.y * h, unit.width * w, unit.height * h};
}

float Camera::Aspect() const {
    if (_aspectOverride > 0.0f) return _aspectOverride;
    const Rect pixels = PixelRect();
    // An empty viewport has no ratio, so 1 avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A viewport 1080 pixels high with a size of 5 shows 10 units, giving 108.
    return _orthographicSize > 0.0f ? PixelRect().height / (2.0f * _orthographicSize) : 0.0f;
}

Rect Camera::WorldView() const {
    const Vec3 p = GetGameObject().GetTransform().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return {p.x - halfWidth, p.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Rect view = WorldView();
    // A view of zero width or height maps to 0 on that axis instead of dividing by zero.
    const float z = GetGameObject().GetTransform().Position().z;
    return {view.width > 0 ? (world.x - view.x) / view.width : 0.0f,
            view.height > 0 ? (world.y - view.y) / view.height : 0.0f, world.z - z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Rect view = WorldView();
    const float z = GetGameObject().GetTransform().Position().z;
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect pixels = PixelRect();
    return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace Engine
