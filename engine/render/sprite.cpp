// Sprite: run-time creation and lazily resolved drawing data.
#include "engine/render/sprite.h"

#include "engine/render/image.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture.h"

namespace Engine {

// Makes sprites from textures or decoded images at run time, and gives file-based sprites their
// texture only when something asks for it. The drawing getters pass through EnsureDrawingData,
// which calls SpriteLibrary::Resolve; that answers through SetDrawingData. WorldSize tries to get
// by with a measurement and resolves only if this fails. Const methods fill these caches through
// const_cast, without a lock.
VELORA_REGISTER_CLASS(Sprite)

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(name.empty() ? (texture ? texture->Name() : std::string("Sprite")) : std::move(name));
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    // Without a texture the sprite keeps its name, pivot and scale, but has no size or drawing
    // data.
    if (!texture) return sprite;
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, w, h};
    sprite->_rect = rect;
    sprite->_pixelSize = {rect.width, rect.height};
    // Picture rows run from the top (v = 0) down; render targets from the bottom up.
    const bool bottomUp = texture->IsRenderTarget();
    // For a picture 100 high and a region from y = 20 to 50, the bottom edge gets v = 0.8 and the
    // top 0.5; a render target gets 0.2 and 0.5.
    const float vBottom = bottomUp ? rect.y / h : 1.0f - rect.y / h;
    const float vTop = bottomUp ? rect.YMax() / h : 1.0f - rect.YMax() / h;
    (void)sprite->SetDrawingData(std::move(texture), {rect.x / w, vBottom}, {rect.XMax() / w, vTop});
    return sprite;
}

std::unique_ptr<Sprite> Sprite::CreateFromImage(const Image& image, Vec2 pivot, float pixelsPerUnit, std::string name) {
    const Image& picture = image.Empty() ? ImageFile::Placeholder() : image;
    return Create(Texture::FromImage(picture, name.empty() ? "Picture" : name), {}, pivot, pixelsPerUnit,
                  std::move(name));
}

Vec2 Sprite::WorldSize() const {
    // The size alone needs no texture: a level run without drawing never rasterises its pictures.
    if (_pixelSize.x <= 0 && _pixelSize.y <= 0 && !_file.empty() && !_texture) {
        Vec2 measured;
        if (SpriteLibrary::MeasureRegion(*this, measured)) {
            // Cached, so the picture file is not measured again on the next call.
            const_cast<Sprite*>(this)->_pixelSize = measured;
        } else {
            // Resolving puts a placeholder in for an unreadable picture and takes the missing size
            // from that.
            EnsureDrawingData();
        }
    }
    return _pixelsPerUnit > 0 ? Vec2{_pixelSize.x / _pixelsPerUnit, _pixelSize.y / _pixelsPerUnit} : Vec2{};
}

void Sprite::EnsureDrawingData() const {
    if (_texture || _resolving || _file.empty()) return;
    auto* self = const_cast<Sprite*>(this);
    // Resolving calls GetTexture on the sprite again; the flag makes such a nested request return
    // at once instead of starting over.
    self->_resolving = true;
    SpriteLibrary::Resolve(*self);
    self->_resolving = false;
}

Texture* Sprite::GetTexture() const {
    EnsureDrawingData();
    return _texture.get();
}

std::shared_ptr<Texture> Sprite::SharedTexture() const {
    EnsureDrawingData();
    return _texture;
}

Vec2 Sprite::UvBottomLeft() const {
    EnsureDrawingData();
    return _uvBottomLeft;
}

Vec2 Sprite::UvTopRight() const {
    EnsureDrawingData();
    return _uvTopRight;
}

// Leaves the size and region alone. The old texture goes back to the caller, who decides how long
// it must live.
std::shared_ptr<Texture> Sprite::SetDrawingData(std::shared_ptr<Texture> texture, Vec2 uvBottomLeft, Vec2 uvTopRight) {
    std::shared_ptr<Texture> previous = std::move(_texture);
    _texture = std::move(texture);
    _uvBottomLeft = uvBottomLeft;
    _uvTopRight = uvTopRight;
    return previous;
}

}  // namespace Engine
