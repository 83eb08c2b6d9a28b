// UiTreeWalk: visits a canvas's UI tree in drawing order with the masks that clip each object.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/rect.h"

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;

// The masks (enabled RectMask2D components) above an object, outermost first, and the intersection of
// their rectangles' world bounds.
struct UiClip {
    const std::vector<const RectTransform*>* masks = nullptr;
    Rect worldRect{};
    bool active = false;
};

// Depth first, parents before children, children in order; inactive objects and objects whose own
// (nested) Canvas is disabled are skipped with everything below them.
class UiTreeWalk {
public:
    UiTreeWalk() = delete;
    static void Walk(Canvas& canvas, const std::function<void(GameObject&, const UiClip&)>& visit);
};

}  // namespace Engine
