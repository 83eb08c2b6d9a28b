// Area: one circle of an area component's record, placed relative to the component's object.
#pragma once

#include "engine/asset/field.h"
#include "engine/math/vector.h"

namespace Tessel {

// A plain record. `_areaCenter` is an offset from the area component's object in that object's rotated frame;
// a point is inside when its three-dimensional distance to the centre is strictly less than `_areaRadius`.
class Area {
public:
    Area() = default;
    Area(Engine::Vec3 areaCenter, float areaRadius) : _areaCenter(areaCenter), _areaRadius(areaRadius) {}

    [[nodiscard]] Engine::Vec3 AreaCenter() const { return _areaCenter; }
    [[nodiscard]] float AreaRadius() const { return _areaRadius; }

    static void DeclareFields(Engine::Fields<Area>& f) {
        f.Add("_areaCenter", &Area::_areaCenter).Add("_areaRadius", &Area::_areaRadius);
    }

private:
    Engine::Vec3 _areaCenter{};
    float _areaRadius = 0.0f;
};

}  // namespace Tessel
