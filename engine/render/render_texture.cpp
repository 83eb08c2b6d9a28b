// RenderTexture: the device texture behind an authored render target.
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace Engine {

// Turns an authored size into a device texture, made on the first GetTexture call and kept for
// later ones.
VELORA_REGISTER_CLASS(RenderTexture)

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    auto texture = std::make_unique<RenderTexture>();
    texture->_width = width;
    texture->_height = height;
    texture->SetName(name.empty() ? "RenderTexture" : std::move(name));
    return texture;
}

std::shared_ptr<Texture> RenderTexture::GetTexture() const {
    // The authored fields stay as they are and only the size used is limited: 0 becomes 1 and
    // 10000 becomes 8192.
    const int width = std::clamp(_width, 1, 8192);
    const int height = std::clamp(_height, 1, 8192);
    if (!_texture) {
        _texture = Texture::RenderTarget(width, height, Name());
    } else if (_texture->Width() != width || _texture->Height() != height) {
        // Resizing keeps the same Texture object, so pointers handed out earlier still refer to
        // it.
        _texture->Resize(width, height);
    }
    return _texture;
}

}  // namespace Engine
