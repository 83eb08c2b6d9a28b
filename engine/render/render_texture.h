// RenderTexture: an authored render target that a camera draws into and materials show.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/asset/asset.h"

namespace Engine {

class Texture;

// A camera whose "_targetTexture" is this draws into it instead of the screen; a material parameter
// ("RenTexture2D") may show it on a sprite. The device texture is made when first asked for, at
// "_width" × "_height" pixels, and follows later size changes.
class RenderTexture : public Asset {
    VELORA_CLASS(RenderTexture, Asset)

public:
    std::int32_t _width = 256;
    std::int32_t _height = 256;

    static void DeclareFields(Fields<RenderTexture>& f) {
        f.Add("_width", &RenderTexture::_width).Add("_height", &RenderTexture::_height);
    }

    RenderTexture();
    ~RenderTexture() override;
    // A run-time render texture of that size.
    [[nodiscard]] static std::unique_ptr<RenderTexture> Create(int width, int height, std::string name = {});

    [[nodiscard]] std::shared_ptr<Texture> GetTexture() const;

private:
    mutable std::shared_ptr<Texture> _texture;
};

}  // namespace Engine
