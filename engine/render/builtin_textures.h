// BuiltinTextures: small textures the engine draws plain shapes and particles with.
#pragma once

#include <memory>

namespace Engine {

class Texture;

class BuiltinTextures {
public:
    BuiltinTextures() = delete;
    // Opaque white.
    [[nodiscard]] static const std::shared_ptr<Texture>& White();
    // A white disc filling the texture, with a smooth edge.
    [[nodiscard]] static const std::shared_ptr<Texture>& Disc();
    // A white spot fading from the centre to the edge (the default particle).
    [[nodiscard]] static const std::shared_ptr<Texture>& SoftDisc();
};

}  // namespace Engine
