// UiImage: native sizes, layout sizes and the quads of each image type.
#include "engine/ui/ui_image.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Sizes a picture for layout and turns it into quads. The active sprite's pixel size and the
// pixels per unit feed both the layout sizes and the mesh, so a border takes the same width in
// each. The sprite, type and border setters mark the layout dirty because those sizes depend on
// them. PopulateMesh settles the rectangle, has ImageMesh append the quads for the type, then
// stamps the sprite on them.
void UiImage::SetSprite(Sprite* sprite) {
    if (_sprite == sprite) return;
    _sprite = sprite;
    UiSystem::MarkLayoutDirty(*this);
}

void UiImage::SetOverrideSprite(Sprite* sprite) {
    if (_overrideSprite == sprite) return;
    _overrideSprite = sprite;
    UiSystem::MarkLayoutDirty(*this);
}

Sprite* UiImage::ActiveSprite() const {
    if (Sprite* s = _overrideSprite.Get()) return s;
    return _sprite.Get();
}

void UiImage::SetType(Type type) {
    _type = type;
    UiSystem::MarkLayoutDirty(*this);
}

// No layout size depends on the fill, so nothing is marked dirty. An amount of 1.3 is stored as 1.
void UiImage::SetFillAmount(float amount) { _fillAmount = UiMath::Clamp01(amount); }

void UiImage::SetBorder(SpriteBorder border) {
    _border = border;
    UiSystem::MarkLayoutDirty(*this);
}

Vec2 UiImage::SpritePixelSize() const {
    const Sprite* sprite = ActiveSprite();
    if (sprite == nullptr) return {};
    if (sprite->_pixelSize.x > 0 && sprite->_pixelSize.y > 0) return sprite->_pixelSize;
    // The sprite's rectangle stands in when its recorded pixel size is not positive on both axes.
    return {sprite->_rect.width, sprite->_rect.height};
}

float UiImage::PixelsPerUnit() const {
    const Sprite* sprite = ActiveSprite();
    const float spritePixelsPerUnit = sprite != nullptr && sprite->_pixelsPerUnit > 0 ? sprite->_pixelsPerUnit : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    const float multiplier = _pixelsPerUnitMultiplier > 0 ? _pixelsPerUnitMultiplier : 1.0f;
    // A sprite of 200 pixels per unit on a canvas of reference 100 with multiplier 1 gives 2, so
    // 64 sprite pixels span 32 units.
    return spritePixelsPerUnit / reference * multiplier;
}

Vec2 UiImage::NativeSize() const {
    const Vec2 pixels = SpritePixelSize();
    const float ppu = PixelsPerUnit();
    return {pixels.x / ppu, pixels.y / ppu};
}

void UiImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr || ActiveSprite() == nullptr) return;
    // With both anchors at one point the size delta is the whole size, not an addition to the span
    // between them.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(NativeSize());
}

bool UiImage::UsesBorder() const { return (_type == Type::Sliced || _type == Type::Tiled) && !_border.IsZero(); }

// Edges of 10 and 20 pixels at 2 pixels per unit need 15 units.
float UiImage::MinWidth() const { return UsesBorder() ? (_border._left + _border._right) / PixelsPerUnit() : 0.0f; }

float UiImage::MinHeight() const { return UsesBorder() ? (_border._bottom + _border._top) / PixelsPerUnit() : 0.0f; }

float UiImage::PreferredWidth() const {
    if (ActiveSprite() == nullptr) return 0.0f;
    // A bordered image asks only for its fixed edges, since its centre can take whatever space is
    // left.
    return UsesBorder() ? MinWidth() : NativeSize().x;
}

float UiImage::PreferredHeight() const {
    if (ActiveSprite() == nullptr) return 0.0f;
    return UsesBorder() ? MinHeight() : NativeSize().y;
}

void UiImage::PopulateMesh(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return;
    const Color color = DrawnColor();
    Rect rect = rt->GetRect();
    // The list may already hold other graphics' quads, so this index marks where this image's own
    // begin.
    const std::size_t first = out.size();
    const Sprite* sprite = ActiveSprite();
    const Vec2 pixels = SpritePixelSize();
    if (_preserveAspect && sprite != nullptr && pixels.y > 0 && (_type == Type::Simple || _type == Type::Filled)) {
        rect = ImageMesh::PreserveAspect(rect, rt->Pivot(), pixels.x / pixels.y);
    }
    switch (_type) {
        case Type::Simple:
            ImageMesh::Simple(rect, color, out);
            break;
        case Type::Sliced: {
            if (sprite == nullptr || _border.IsZero() || pixels.x <= 0 || pixels.y <= 0) {
                ImageMesh::Simple(rect, color, out);
                break;
            }
            const float ppu = PixelsPerUnit();
            // The same border in two scales: local units for positions, fractions of the sprite
            // for texture coordinates. A 16-pixel edge of a 64-pixel sprite at 2 pixels per unit
            // is 8 units wide and 0.25 in uv.
            const SpriteBorder local{_border._left / ppu, _border._bottom / ppu, _border._right / ppu,
                                     _border._top / ppu};
            const SpriteBorder uv{_border._left / pixels.x, _border._bottom / pixels.y, _border._right / pixels.x,
                                  _border._top / pixels.y};
            ImageMesh::Sliced(rect, local, uv, _fillCenter, color, out);
            break;
        }
        case Type::Tiled: {
            // Unlike Sliced, a zero border does not fall back to a simple quad: the sprite still
            // repeats.
            if (sprite == nullptr || pixels.x <= 0 || pixels.y <= 0) {
                ImageMesh::Simple(rect, color, out);
                break;
            }
            const float ppu = PixelsPerUnit();
            const SpriteBorder local{_border._left / ppu, _border._bottom / ppu, _border._right / ppu,
                                     _border._top / ppu};
            const SpriteBorder uv{_border._left / pixels.x, _border._bottom / pixels.y, _border._right / pixels.x,
                                  _border._top / pixels.y};
            ImageMesh::Tiled(rect, {pixels.x / ppu, pixels.y / ppu}, local, uv, _fillCenter, color, out);
            break;
        }
        case Type::Filled:
            ImageMesh::Filled(rect, _fillMethod, _fillAmount, _fillOrigin, _fillClockwise, color, out);
            break;
    }
    // ImageMesh is given only geometry and colour, so the source is set here. Without a sprite the
    // quads become solid ones.
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].source = sprite != nullptr ? UiQuadSource::Sprite : UiQuadSource::Color;
        out[i].sprite = sprite;
    }
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::UiImage)
