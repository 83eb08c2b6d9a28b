// Touch: one finger on the screen in this frame, and the two-finger pinch derived from the touches.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace Engine {

// What happened to a finger in this frame. A finger that began and moved in one frame is Began; one
// that ended (or was cancelled) in the frame it began is Ended (Canceled): the end wins.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom-left, y up.
    Vec2 position;
    // Movement since the previous frame; zero in the frame the finger began, however it moved in it.
    Vec2 deltaPosition;

    [[nodiscard]] Vec2 PreviousPosition() const { return position - deltaPosition; }
    [[nodiscard]] bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// The distance between the two fingers when exactly two are down: now and at the previous frame. A
// finger that began this frame has no previous position other than its current one, so in the frame
// the second finger lands both distances are equal.
struct Pinch {
    bool active = false;
    float distance = 0.0f;
    float previousDistance = 0.0f;

    [[nodiscard]] float Delta() const { return distance - previousDistance; }
};

}  // namespace Engine
