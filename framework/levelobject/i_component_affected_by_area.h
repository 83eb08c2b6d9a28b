// IComponentAffectedByArea: a component that area components find by position and act on.
#pragma once

#include "engine/math/vector.h"

namespace Tessel {

class IComponentAffectedByArea {
public:
    virtual ~IComponentAffectedByArea() = default;

    // The world point tested against the areas (every component of the framework answers its object's world
    // position).
    [[nodiscard]] virtual Engine::Vec3 AffectedPoint() const = 0;

protected:
    IComponentAffectedByArea() = default;
    IComponentAffectedByArea(const IComponentAffectedByArea&) = default;
    IComponentAffectedByArea& operator=(const IComponentAffectedByArea&) = default;
};

}  // namespace Tessel
