// Placing interface elements over points of the level: from the level's world through the main camera to the
// drawing space of the canvas an element lives on.
#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Velora {

// The position, in the drawing space of the canvas above `element` (screen pixels for an overlay canvas, the
// world for camera and world canvases), that shows the level point `levelPoint` as the main camera sees it; its
// z is the canvas root's. Nothing without a main camera or when `element` is not on a canvas. Assign the result
// to the element's world position.
[[nodiscard]] std::optional<Engine::Vec3> LevelPointOnCanvas(Engine::Vec3 levelPoint, const Engine::Transform& element);

// The level point the main camera shows at screen pixel `screen` (z 0); nothing without a main camera.
[[nodiscard]] std::optional<Engine::Vec3> ScreenPointInLevel(Engine::Vec2 screen);

}  // namespace Velora
