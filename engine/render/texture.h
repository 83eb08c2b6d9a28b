// Texture: pixels the drawing backend samples — a picture, an atlas page or a camera's render target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace Engine {

// Textures are shared (std::shared_ptr) by the sprites, materials and cameras that use them. A picture
// texture keeps its pixels in memory with premultiplied alpha, so that a backend can upload them when
// first drawn and again after SetPixels; a render target has no pixels in memory, only a size. Texture
// coordinates have (0, 0) at the first row of the pixels: the top of a picture, the bottom of a render
// target (what a camera draws there is stored bottom-up). Backends keep their device copies keyed by
// Id() and are told when a texture goes.
class Texture {
public:
    enum class Filter : std::uint8_t { Linear, Point };

    // A picture texture from straight-alpha pixels (they are premultiplied here).
    static std::shared_ptr<Texture> FromImage(const Image& image, std::string name, Filter filter = Filter::Linear);
    // A render target of `width` × `height` pixels.
    static std::shared_ptr<Texture> RenderTarget(int width, int height, std::string name);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    [[nodiscard]] std::uint64_t Id() const { return _id; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool IsRenderTarget() const { return _renderTarget; }
    [[nodiscard]] Filter GetFilter() const { return _filter; }
    // Premultiplied pixels of a picture texture (empty for render targets).
    [[nodiscard]] const Image& Pixels() const { return _pixels; }
    // Replaces the pixels (straight alpha) and may change the size; backends upload again.
    void SetPixels(const Image& image);
    // Changes a render target's size; backends make a new one.
    void Resize(int width, int height);
    // Texels per pixel of the pictures this texture was made from (above 1 for SVG art rasterised
    // larger than its own size); shaders that measure in picture pixels (the outline) use it.
    [[nodiscard]] float RasterScale() const { return _rasterScale; }
    void SetRasterScale(float scale) { _rasterScale = scale > 0 ? scale : 1.0f; }
    // Counts changes of pixels or size, so that backends know when their copy is stale.
    [[nodiscard]] std::uint32_t Version() const { return _version; }

    // Premultiplies straight-alpha pixels in place.
    static void Premultiply(Image& image);

    // Construction goes through FromImage and RenderTarget (the key is theirs alone).
    class Key {
        friend class Texture;
        Key() = default;
    };
    Texture(Key, std::string name, int width, int height, bool renderTarget, Filter filter);

private:
    std::uint64_t _id;
    std::string _name;
    int _width;
    int _height;
    bool _renderTarget;
    Filter _filter;
    Image _pixels;
    float _rasterScale = 1.0f;
    std::uint32_t _version = 1;
};

}  // namespace Engine
