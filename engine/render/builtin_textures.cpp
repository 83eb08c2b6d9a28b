// BuiltinTextures: made once, on first use.
#include "engine/render/builtin_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// A white picture whose alpha at distance d (0 centre … 1 edge) from the centre is `alpha(d)`.
template <class F>
std::shared_ptr<Texture> Radial(int size, const char* name, F alpha) {
    // Every texel is white, even where alpha ends at 0, so filtering between neighbours changes
    // only the alpha.
    Image image(size, size, {1, 1, 1, 0});
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Corner texels lie up to about 1.4 from the centre, where `alpha` may go below 0, so
            // the clamp must come before the byte conversion.
            const float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            image.At(x, y)[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return Texture::FromImage(image, name);
}

}  // namespace

const std::shared_ptr<Texture>& BuiltinTextures::White() {
    static const std::shared_ptr<Texture> texture = Texture::FromImage(Image(4, 4, {1, 1, 1, 1}), "white");
    return texture;
}

const std::shared_ptr<Texture>& BuiltinTextures::Disc() {
    // 64 is half the texture size, so (1 - d) * 64 is the distance to the rim in texels. Adding
    // 0.5 gives a ramp one texel wide: 1 half a texel inside, 0.5 on the rim.
    static const std::shared_ptr<Texture> texture =
        Radial(128, "disc", [](float d) { return (1.0f - d) * 64.0f + 0.5f; });
    return texture;
}

const std::shared_ptr<Texture>& BuiltinTextures::SoftDisc() {
    static const std::shared_ptr<Texture> texture = Radial(64, "soft disc", [](float d) {
        // Without this clamp the corners would show: d = 1.4 gives t = -0.4 and an alpha of about
        // 0.61.
        const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    });
    return texture;
}

}  // namespace Engine
