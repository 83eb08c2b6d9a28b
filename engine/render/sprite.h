// Sprite: a region of a texture with a pivot and a pixels-per-unit scale.
#pragma once

#include "engine/asset/asset.h"
#include "engine/math/vector.h"

namespace Engine {

class Sprite : public Asset {
    VELORA_CLASS(Sprite, Asset)

public:
    // Size of the region in pixels, and the pivot in normalized region coordinates (0,0 = bottom-left).
    Vec2 _pixelSize{0, 0};
    Vec2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;

    static void DeclareFields(Fields<Sprite>& f) {
        f.Add("_pixelSize", &Sprite::_pixelSize).Add("_pivot", &Sprite::_pivot).Add("_pixelsPerUnit", &Sprite::_pixelsPerUnit);
    }

    // Size in world units.
    [[nodiscard]] Vec2 WorldSize() const {
        return _pixelsPerUnit > 0 ? Vec2{_pixelSize.x / _pixelsPerUnit, _pixelSize.y / _pixelsPerUnit} : Vec2{};
    }
};

}  // namespace Engine
