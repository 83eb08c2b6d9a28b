// Sprite: a region of a picture with a pivot and a pixels-per-unit scale, drawn from a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/asset/asset.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace Engine {

class Image;
class Texture;

// Authored as an asset:
//   "_file"          the picture, a path under the content folder ("art/tree.svg"); PNG, JPG or SVG
//   "_rect"          the region of the picture, in its pixels from the bottom-left corner
//                    ([x, y, width, height]); empty: the whole picture
//   "_atlas"         sprites naming the same atlas are packed into one texture when first drawn
//   "_pivot"         the point placed at the object's position, in the region (0, 0 bottom-left, 1, 1 top-right)
//   "_pixelsPerUnit" how many pixels of the picture make one world unit
//   "_pixelSize"     the region's size in pixels; filled from the picture when left at 0 × 0
// SVG pictures are rasterised at the size the screen needs (SpriteLibrary), so "pixels" of an SVG are its
// own user units (its width and height attributes). Run-time sprites are made from a texture or a decoded
// picture with Create and CreateFromImage and belong to their caller.
class Sprite : public Asset {
    VELORA_CLASS(Sprite, Asset)

public:
    std::string _file;
    Rect _rect{};
    std::string _atlas;
    Vec2 _pixelSize{0, 0};
    Vec2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;

    static void DeclareFields(Fields<Sprite>& f) {
        f.Add("_pixelSize", &Sprite::_pixelSize)
            .Add("_pivot", &Sprite::_pivot)
            .Add("_pixelsPerUnit", &Sprite::_pixelsPerUnit)
            .Add("_file", &Sprite::_file)
            .Add("_rect", &Sprite::_rect)
            .Add("_atlas", &Sprite::_atlas);
    }

    Sprite();
    ~Sprite() override;

    // A sprite showing `rect` (texture pixels from the bottom-left; empty: all) of a picture texture.
    [[nodiscard]] static std::unique_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                                        float pixelsPerUnit, std::string name = {});
    // A sprite with a texture of its own made from a decoded picture (for instance a loaded PNG with its
    // pivot at the lower-left corner and 100 pixels per unit).
    [[nodiscard]] static std::unique_ptr<Sprite> CreateFromImage(const Image& image, Vec2 pivot, float pixelsPerUnit,
                                                                 std::string name = {});

    // Size in world units.
    [[nodiscard]] Vec2 WorldSize() const;

    // ---- Drawing data (the picture is loaded, or the atlas built, on first use) ----
    [[nodiscard]] Texture* GetTexture() const;
    [[nodiscard]] std::shared_ptr<Texture> SharedTexture() const;
    // Texture coordinates at the region's bottom-left and top-right corners.
    [[nodiscard]] Vec2 UvBottomLeft() const;
    [[nodiscard]] Vec2 UvTopRight() const;

    // Set by SpriteLibrary when it (re)builds the sprite's texture; returns the texture it had.
    std::shared_ptr<Texture> SetDrawingData(std::shared_ptr<Texture> texture, Vec2 uvBottomLeft, Vec2 uvTopRight);
    [[nodiscard]] bool HasDrawingData() const { return _texture != nullptr; }

private:
    void EnsureDrawingData() const;

    std::shared_ptr<Texture> _texture;
    Vec2 _uvBottomLeft{0, 1};
    Vec2 _uvTopRight{1, 0};
    bool _resolving = false;
};

}  // namespace Engine
