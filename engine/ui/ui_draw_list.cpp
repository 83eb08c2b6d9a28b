// UiQuad: texture coordinates of a quad's corners in the texture that is drawn.
#include "engine/ui/ui_draw_list.h"

#include "engine/render/sprite.h"

namespace Engine {

// Resolves what a quad samples: a sprite quad's corner is interpolated between the corners of the
// sprite's region, while other quads return their coordinates unchanged.
Vec2 UiQuad::TextureUv(int i) const {
    const Vec2 uvCorner = uv[static_cast<std::size_t>(i)];
    if (source != UiQuadSource::Sprite || sprite == nullptr) return uvCorner;
    const Vec2 bl = sprite->UvBottomLeft();
    const Vec2 tr = sprite->UvTopRight();
    // In a region whose x runs from 0.25 to 0.5, a corner at 0.5 lands at 0.375.
    return {bl.x + (tr.x - bl.x) * uvCorner.x, bl.y + (tr.y - bl.y) * uvCorner.y};
}

const Texture* UiQuad::DrawnTexture() const {
    switch (source) {
        case UiQuadSource::Sprite:
            return sprite != nullptr ? sprite->GetTexture() : nullptr;
        case UiQuadSource::Texture:
            return texture;
        case UiQuadSource::Color:
            break;
    }
    return nullptr;
}

}  // namespace Engine
