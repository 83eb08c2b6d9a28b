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

// Keeps one element over a level point frame after frame: Place puts the element at LevelPointOnCanvas unless
// the point shows at the same screen pixel through the same main camera as at the last placement and neither
// the element nor its parent has moved, turned or scaled since (then it is where that placement would put it,
// and the walk up to its canvas is skipped). Reset forgets the last placement (an element reused elsewhere).
class LevelPointPlacement {
public:
    // Whether the element is over the point (false: no main camera or no canvas, the element untouched).
    bool Place(Engine::Vec3 levelPoint, Engine::Transform& element);
    void Reset() { _valid = false; }

private:
    bool _valid = false;
    const void* _camera = nullptr;
    const void* _parent = nullptr;
    Engine::Vec3 _screen{};
    Engine::Vec3 _placed{};
    Engine::Vec3 _parentPosition{};
    Engine::Quat _parentRotation{};
    Engine::Vec3 _parentScale{};
};

// The level point the main camera shows at screen pixel `screen` (z 0); nothing without a main camera.
[[nodiscard]] std::optional<Engine::Vec3> ScreenPointInLevel(Engine::Vec2 screen);

}  // namespace Velora
