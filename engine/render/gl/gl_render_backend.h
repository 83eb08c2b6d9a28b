// GlRenderBackend: draws render passes with OpenGL 3.3 core (or OpenGL ES 3.0) through libepoxy.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace Engine {

// Needs a current GL context (the window makes one; so do the pixel tests under SDL's offscreen
// driver). Every camera draws into an off-screen frame buffer of the screen's size with a stencil
// buffer (or into its render texture's), so that masks work whatever the window's own frame buffer
// has and screenshots read exactly what was drawn; PresentToWindow copies that buffer to the window.
// Textures are premultiplied and blended with (1, 1 − source alpha).
class GlRenderBackend final : public RenderBackend {
public:
    // Compiles the built-in shaders in the current context; null (with `error`) when it cannot.
    [[nodiscard]] static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    [[nodiscard]] std::string_view Name() const override { return "opengl"; }
    [[nodiscard]] int ShaderLevel() const override { return 45; }
    bool ScreenSize(int& width, int& height) const override;
    [[nodiscard]] int MaxTextureSize() const override;
    // The window's drawable size in pixels (the screen size from then on).
    void SetScreenSize(int width, int height);

    void BeginFrame(int screenWidth, int screenHeight) override;
    void Draw(const RenderPass& pass) override;
    void EndFrame() override;
    bool ReadScreen(Image& out) override;
    bool ReadTexture(const Texture& texture, Image& out) override;
    void ReleaseTexture(std::uint64_t textureId) override;

    // Waits until the device has finished every command given so far (for measurements).
    void Finish();
    // Copies the last drawn screen into the window's frame buffer (before the window swaps).
    void PresentToWindow(int windowWidth, int windowHeight);
    // "OpenGL 4.5 (Core Profile) Mesa … / llvmpipe …": version and renderer, for the log.
    [[nodiscard]] const std::string& DeviceDescription() const;
    // Whether the context is OpenGL ES.
    [[nodiscard]] bool IsEs() const;

    struct Impl;
    // Made by Create only (Impl is private).
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
