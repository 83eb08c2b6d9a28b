// Window: the SDL2 window with its OpenGL context, the drawing backend and the render system.
#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace Engine {

class GlRenderBackend;
class RenderSystem;
class Runtime;

// Opening the window makes an OpenGL 3.3 core context (OpenGL ES 3.0 where that is all there is),
// the GL backend and a RenderSystem added to the runtime; the runtime's Render point then draws every
// camera, and Present shows the frame. The window keeps Screen's size at its drawable size in pixels
// (high-DPI screens give more pixels than points) and applies Display's mode and title. It forwards
// quit, focus changes and (through the event listener) every SDL event to the engine.
//
// Under SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen, Mesa's EGL) the same window draws
// without a display: that is how screenshots and pixel tests run in CI. SDL's video subsystem and the GL
// driver, once started, stay until the process ends.
class Window final {
public:
    struct Options {
        std::string title = "Velora";
        int width = 1280;
        int height = 720;
        bool hidden = false;
        bool vsync = true;
        // SDL video driver to ask for ("offscreen", "x11", ...); empty: SDL's choice.
        std::string videoDriver;
        // Ask for OpenGL ES 3.0 only (what phones and tablets have), not desktop OpenGL first.
        bool openGlEs = false;
    };
    using EventListener = std::function<void(const SDL_Event&)>;

    explicit Window(Runtime& runtime);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens the window; false (with `error` set) when there is no usable display or GL context.
    bool Open(const Options& options, std::string& error);
    [[nodiscard]] bool IsOpen() const;
    // Handles pending window events; false once the user closed the window or the game asked to quit.
    bool PumpEvents();
    // Shows the frame drawn by the runtime's last Render point.
    void Present();
    // Writes what was last drawn to a PNG file; false (with `error`) on failure.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Seconds since the previous call, from the high-resolution clock.
    double TakeFrameSeconds();

    // Every SDL event goes to the input module's feed before the window looks at it; a listener set
    // here replaces that feed (tools that route events themselves).
    void SetEventListener(EventListener listener);
    // Called by Present once the frame is on the window's framebuffer, just before the swap: overlays
    // that draw straight to the window (the debug GUI) and stay out of screenshots.
    void SetBeforeSwap(std::function<void()> beforeSwap);

    [[nodiscard]] RenderSystem& Renderer() const;
    [[nodiscard]] GlRenderBackend& Backend() const;
    // Drawable size in pixels.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

private:
    struct Impl;
    void UpdateSizes();
    void ApplyDisplay();

    Runtime& _runtime;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
