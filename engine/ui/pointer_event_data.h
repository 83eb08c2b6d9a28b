// PointerEventData: what UI event handlers are told — pointer position, per-frame delta, button, press state.
#pragma once

#include <cstdint>

#include "engine/input/pointer_button.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace Engine {

class GameObject;

// The base of every UI event's data. A handler may mark it used.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

// Keyboard navigation: the direction of an arrow key.
enum class MoveDirection : std::int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
    // (−1, 0), (0, 1), (1, 0) or (0, −1): screen directions, y up.
    Vec2 moveVector{};
};

// The primary pointer (the mouse, or the first finger). Positions are screen pixels, origin bottom-left,
// y up; `delta` is the movement since the previous frame. The object references are the event system's
// bookkeeping: what the pointer is over, what was pressed, what is being dragged.
struct PointerEventData : BaseEventData {
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    Vec2 scrollDelta{};
    PointerButton button = PointerButton::Primary;
    // The point hit on the topmost graphic under the pointer (in its canvas's drawing space).
    Vec3 worldPosition{};
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by an IInitializePotentialDragHandler (a slider) to drag from the first movement on.
    bool useDragThreshold = true;
    // Whether the primary pointer is a finger (hover ends when it lifts).
    bool isTouch = false;
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
};

}  // namespace Engine
