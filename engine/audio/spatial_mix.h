// SpatialMix: the simple 2D spatial model — full volume in view, linear fall-off beyond it, pan by x.
#pragma once

#include "engine/math/vector.h"

namespace Engine {

// Where the listener hears from, in world units. Bounded: a rectangle around `position` (the main
// camera's view) inside which every sound plays at its set volume, and a margin of `fallOff` units
// beyond its edges over which the volume falls linearly to 0. Unbounded (a zero half-size, the
// default until a camera sets a view): every sound is in view. Only x and y count, so a camera that
// stands back on z hears what it sees.
struct ListenerView {
    Vec2 position{};
    Vec2 halfSize{};
    float fallOff = 0.0f;

    [[nodiscard]] bool IsBounded() const { return halfSize.x > 0.0f && halfSize.y > 0.0f; }
};

// The spatial part of a sound's mix: the attenuation (0..1) multiplies its volume; the pan goes from
// -kEdgePan at the view's left edge to +kEdgePan at its right edge (and stays there beyond), so that
// sounds off to one side are still heard in both ears.
struct SpatialMix {
    float attenuation = 1.0f;
    float pan = 0.0f;

    static constexpr float kEdgePan = 0.5f;

    [[nodiscard]] static SpatialMix Evaluate(const ListenerView& view, Vec2 source);
};

}  // namespace Engine
