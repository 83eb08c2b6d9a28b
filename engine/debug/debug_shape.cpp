// DebugShape: its quad, from the built-in white and disc textures.
#include "engine/debug/debug_shape.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/frame_builder.h"
#include "engine/render/texture.h"

namespace Engine {

// Turns the shape's fields and the object's transform into one textured quad each time draw items
// are collected, and into bounds when asked. Nothing is cached, so a changed field shows at the
// next call.
VELORA_REGISTER_CLASS(DebugShape)

Bounds DebugShape::WorldBounds() const {
    const Transform& t = GetGameObject().GetTransform();
    const Vec3 s = t.LossyScale();
    // fabs keeps the bounds positive under a mirroring scale: a width of 2 at scale -3 gives 6.
    return {t.Position(), {std::fabs(_size.x * s.x), std::fabs(_size.y * s.y), 0}};
}

void DebugShape::CollectDrawItems(DrawCollector& collector) const {
    // Leaves before Begin, so a fully transparent shape starts no item.
    if (_color.a <= 0.0f) return;
    DrawItem& item = collector.Begin();
    item.texture = _shape == Shape::Disc ? BuiltinTextures::Disc().get() : BuiltinTextures::White().get();
    item.color = _color;
    item.uvMin = {0, 1};
    item.uvMax = {1, 0};
    item.corners = DrawCollector::WorldQuad(GetGameObject().GetTransform(), -_size.x * 0.5f, -_size.y * 0.5f,
                                            _size.x * 0.5f, _size.y * 0.5f);
    collector.Add();
}

}  // namespace Engine
