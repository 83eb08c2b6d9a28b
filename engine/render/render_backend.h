// RenderBackend: the drawing device behind the render system — OpenGL, or a null one that records.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/draw_item.h"

namespace Engine {

class Image;
class Texture;

// A frame is BeginFrame, one RenderPass per camera (in drawing order), EndFrame. Textures are made on
// the device when first drawn, keyed by Texture::Id() and Version(); a backend hears through
// ReleaseTexture when a texture goes. Backends register themselves while they exist, so that textures
// can tell every one of them.
class RenderBackend {
public:
    RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend();

    [[nodiscard]] virtual std::string_view Name() const = 0;
    // The shader level the device supports, on the scale game code compares with (45: every built-in
    // shader runs; 44 or lower: use fallback materials).
    [[nodiscard]] virtual int ShaderLevel() const = 0;
    // The size of the screen's drawing surface in pixels, when the backend has one (else false).
    virtual bool ScreenSize(int& width, int& height) const = 0;
    // Largest texture side the device takes.
    [[nodiscard]] virtual int MaxTextureSize() const { return 4096; }

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void Draw(const RenderPass& pass) = 0;
    virtual void EndFrame() = 0;

    // The screen as last drawn (top row first); false when it cannot be read.
    virtual bool ReadScreen(Image& out) = 0;
    // A render target's pixels as last drawn (top row first).
    virtual bool ReadTexture(const Texture& texture, Image& out) = 0;

    virtual void ReleaseTexture(std::uint64_t /*textureId*/) {}

    // Called by ~Texture.
    static void NotifyTextureDestroyed(std::uint64_t textureId);
    // Called by every Texture constructor: makes the backend list before the texture, so that a texture
    // held in a static outlives nothing it tells when it goes.
    static void PrepareRegistry();
};

}  // namespace Engine
