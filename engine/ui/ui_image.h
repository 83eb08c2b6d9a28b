// UiImage: a UI picture — a sprite drawn simple, nine-sliced or filled, tinted, with its native size for layout.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/layout_element.h"

namespace Engine {

// (Named UiImage because Engine::Image is the decoded picture of the drawing module.)
//   - Simple: the sprite stretched over the rectangle, or with `_preserveAspect` the largest part of the
//     rectangle that keeps the sprite's shape, placed by the pivot.
//   - Sliced: nine-slicing with `_border` (the sprite's fixed edges, in its pixels).
//   - Tiled: the sprite repeated at its native size (see ImageMesh::Tiled), its border kept like Sliced;
//   - Filled: only `_fillAmount` (0 … 1) of the image, growing from `_fillOrigin` horizontally, vertically
//     or around a corner, an edge's middle or the centre (see ImageMesh for origins).
// Without a sprite the rectangle is drawn in the colour alone. One canvas unit shows
// (canvas reference pixels per unit ÷ sprite pixels per unit × `_pixelsPerUnitMultiplier`) sprite pixels,
// so a sprite of 100 pixels per unit has a native size equal to its pixel size on a canvas of reference
// 100. The override sprite (set by sprite-swap transitions, not authored) is drawn instead of `_sprite`
// while it is set.
class UiImage : public Graphic, public ILayoutElement {
    VELORA_CLASS(UiImage, Graphic)

public:
    enum class Type : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    ImageMesh::FillMethod _fillMethod = ImageMesh::FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    std::int32_t _fillOrigin = 0;
    SpriteBorder _border;
    float _pixelsPerUnitMultiplier = 1.0f;

    static void DeclareFields(Fields<UiImage>& f) {
        f.Add("_sprite", &UiImage::_sprite)
            .Add("_type", &UiImage::_type)
            .Add("_preserveAspect", &UiImage::_preserveAspect)
            .Add("_fillCenter", &UiImage::_fillCenter)
            .Add("_fillMethod", &UiImage::_fillMethod)
            .Add("_fillAmount", &UiImage::_fillAmount)
            .Add("_fillClockwise", &UiImage::_fillClockwise)
            .Add("_fillOrigin", &UiImage::_fillOrigin)
            .Add("_border", &UiImage::_border)
            .Add("_pixelsPerUnitMultiplier", &UiImage::_pixelsPerUnitMultiplier);
    }

    [[nodiscard]] Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite);
    [[nodiscard]] Sprite* OverrideSprite() const { return _overrideSprite.Get(); }
    void SetOverrideSprite(Sprite* sprite);
    // The sprite drawn: the override sprite when set, else `_sprite`.
    [[nodiscard]] Sprite* ActiveSprite() const;

    [[nodiscard]] Type GetType() const { return _type; }
    void SetType(Type type);
    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    // Clamped to 0 … 1.
    void SetFillAmount(float amount);
    void SetFillMethod(ImageMesh::FillMethod method) { _fillMethod = method; }
    void SetFillOrigin(std::int32_t origin) { _fillOrigin = origin; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    [[nodiscard]] bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    void SetBorder(SpriteBorder border);

    // Sprite pixels per local unit (see the class comment).
    [[nodiscard]] float PixelsPerUnit() const;
    // The active sprite's size in local units (0 × 0 without a sprite).
    [[nodiscard]] Vec2 NativeSize() const;
    // "The element takes the picture's native size": anchors collapse to the lower anchor and the size
    // becomes the native size.
    void SetNativeSize();

    [[nodiscard]] float MinWidth() const override;
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float FlexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float MinHeight() const override;
    [[nodiscard]] float PreferredHeight() const override;
    [[nodiscard]] float FlexibleHeight() const override { return -1.0f; }

    void PopulateMesh(std::vector<UiQuad>& out, float pixelsPerUnit) override;

private:
    [[nodiscard]] Vec2 SpritePixelSize() const;
    [[nodiscard]] bool UsesBorder() const;

    Ref<Sprite> _overrideSprite;
};

VELORA_ENUM_MEMBERS(UiImage::Type, Simple, Sliced, Tiled, Filled)

}  // namespace Engine
