// UiRaycaster: which UI graphics lie under a screen point, topmost first, across all canvases.
#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The point hit, in the canvas's drawing space (screen pixels for an overlay, else world units).
    Vec3 worldPosition{};
};

// Hits are graphics with their raycast target on, active and enabled, whose rectangle holds the point and
// which lie inside every mask above them and under no canvas group that stops blocking raycasts, on enabled
// root canvases that receive pointer events. Order: the canvas drawn last first (overlays above camera and
// world canvases; then by sorting layer, order and enable order), and within a canvas the graphic drawn
// last first (later siblings and children above).
class UiRaycaster {
public:
    UiRaycaster() = delete;

    [[nodiscard]] static std::vector<UiRaycastHit> RaycastAll(Vec2 screenPoint);
};

}  // namespace Engine
