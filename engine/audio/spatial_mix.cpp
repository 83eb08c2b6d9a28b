// SpatialMix: attenuation by the distance outside the view rectangle, pan by the offset in x.
#include "engine/audio/spatial_mix.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SpatialMix SpatialMix::Evaluate(const ListenerView& view, Vec2 source) {
    if (!view.IsBounded()) return {};
    const float dx = source.x - view.position.x;
    const float dy = source.y - view.position.y;
    const float outX = std::max(0.0f, std::abs(dx) - view.halfSize.x);
    const float outY = std::max(0.0f, std::abs(dy) - view.halfSize.y);
    const float outside = std::sqrt(outX * outX + outY * outY);
    SpatialMix mix;
    if (outside > 0.0f) {
        mix.attenuation = view.fallOff > 0.0f ? std::clamp(1.0f - outside / view.fallOff, 0.0f, 1.0f) : 0.0f;
    }
    mix.pan = std::clamp(dx / view.halfSize.x, -1.0f, 1.0f) * kEdgePan;
    return mix;
}

}  // namespace Engine
