// Texture identity, pixels and the notice to backends when a texture goes.
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/render_backend.h"

namespace Engine {

namespace {
// Gives each texture a process-wide id, counted up from 1, and keeps picture pixels premultiplied
// from the moment they are stored. Changes of pixels or size raise the version, while the id stays
// the same for the texture's whole life. The destructor passes on only the id, since the object
// itself is going away.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(Key, std::string name, int width, int height, bool renderTarget, Filter filter)
    : _id(g_nextTextureId++),
      _name(std::move(name)),
      _width(width),
      _height(height),
      _renderTarget(renderTarget),
      _filter(filter) {
    RenderBackend::PrepareRegistry();
}

Texture::~Texture() { RenderBackend::NotifyTextureDestroyed(_id); }

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name, Filter filter) {
    auto texture = std::make_shared<Texture>(Key{}, std::move(name), image.Width(), image.Height(), false, filter);
    texture->_pixels = image;
    Premultiply(texture->_pixels);
    return texture;
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, std::string name) {
    // Sizes below 1 are raised to 1, so a target asked for at 0 × 0 becomes 1 × 1.
    return std::make_shared<Texture>(Key{}, std::move(name), std::max(1, width), std::max(1, height), true,
                                     Filter::Linear);
}

void Texture::SetPixels(const Image& image) {
    _pixels = image;
    // Must run exactly once on each new set of pixels; a second pass would darken translucent ones
    // again.
    Premultiply(_pixels);
    _width = image.Width();
    _height = image.Height();
    ++_version;
}

void Texture::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    ++_version;
}

void Texture::Premultiply(Image& image) {
    auto pixels = image.Pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 101 at alpha 128 gives 13055 / 255 = 51, where plain
        // truncation would give 50.
        for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

}  // namespace Engine
