// UiCameraBridge: what the UI needs to know of cameras — their pixel viewport and how pixels map to the world.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace Engine {

class Component;

// The view of one orthographic camera as the UI uses it: the part of the screen it draws into (pixels,
// origin bottom-left), the world point shown at that rectangle's centre, and world units per screen pixel
// (twice the orthographic half-height divided by the viewport's pixel height).
struct UiCameraView {
    Rect pixelViewport{};
    Vec2 worldCenter{};
    float unitsPerPixel = 1.0f;
    float cameraZ = -10.0f;

    [[nodiscard]] Vec2 ScreenToWorld(Vec2 pixel) const {
        const Vec2 c = pixelViewport.Center();
        return {worldCenter.x + (pixel.x - c.x) * unitsPerPixel, worldCenter.y + (pixel.y - c.y) * unitsPerPixel};
    }
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const {
        const Vec2 c = pixelViewport.Center();
        return {c.x + (world.x - worldCenter.x) / unitsPerPixel, c.y + (world.y - worldCenter.y) / unitsPerPixel};
    }
};

// Answers for camera-space canvases (sized to their camera's viewport, placed in front of it) and for
// pointer events on world-space canvases. The drawing module installs a bridge backed by its cameras
// (UiSystem::SetCameraBridge); `camera` is the component a canvas names in `_camera`, or null for the main
// camera.
class UiCameraBridge {
public:
    virtual ~UiCameraBridge() = default;
    [[nodiscard]] virtual UiCameraView View(const Component* camera) const = 0;
};

// Without cameras: every camera shows the whole screen (Screen's size) centred on the world origin with an
// orthographic half-height of 5 units.
class ScreenUiCameraBridge final : public UiCameraBridge {
public:
    static constexpr float kOrthographicHalfHeight = 5.0f;
    [[nodiscard]] UiCameraView View(const Component* camera) const override;
};

// The bridge UiSystem starts with: the named Camera component (or Camera::Main() for null or for a
// component that is not a Camera): its pixel rectangle, its position and its orthographic size; the
// screen bridge when there is no camera.
class CameraUiBridge final : public UiCameraBridge {
public:
    [[nodiscard]] UiCameraView View(const Component* camera) const override;
};

}  // namespace Engine
