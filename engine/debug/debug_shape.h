// DebugShape: a flat coloured box or disc drawn by the preview renderer, for demos and tools.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace Engine {

class DebugShape : public Component {
    VELORA_CLASS(DebugShape, Component)

public:
    enum class Shape : std::int32_t { Box = 0, Disc = 1 };

    Shape _shape = Shape::Box;
    Vec2 _size{1, 1};
    Color _color{1, 1, 1, 1};
    // Draw order among shapes: higher draws later (on top).
    std::int32_t _order = 0;

    static void DeclareFields(Fields<DebugShape>& f) {
        f.Add("_shape", &DebugShape::_shape)
            .Add("_size", &DebugShape::_size)
            .Add("_color", &DebugShape::_color)
            .Add("_order", &DebugShape::_order);
    }
};

}  // namespace Engine
