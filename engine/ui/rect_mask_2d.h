// RectMask2D: clips everything drawn below its object to its rectangle (a scroll view's viewport).
#pragma once

#include "engine/object/component.h"

namespace Engine {

// While enabled, graphics on this object's children (and further down) are drawn only inside this object's
// rectangle and are hit by the pointer only there. Nested masks intersect. Graphics on the mask's own
// object are not clipped.
class RectMask2D : public Component {
    VELORA_CLASS(RectMask2D, Component)
};

}  // namespace Engine
